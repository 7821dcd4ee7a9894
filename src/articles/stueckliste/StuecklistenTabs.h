#pragma once

#include "services/frame/TabPage.h"

#include <QList>
#include <QPair>

class QGridLayout;
class QLabel;

namespace tarvik::articles {

// A tab of the bill-of-materials window. The pages hold their controls with the system's names;
// the window finds them by name and gives them their behaviour.
class StuecklistenTab : public services::frame::TabPage {
public:
    StuecklistenTab(const QString& name, const QString& caption);
    void retranslateUi() override;
    QString caption() const override { return m_caption; }

protected:
    // A label with its design text, kept for retranslateUi.
    QLabel* beschriftung(const QString& name, int index, const QString& text);
    void text(QWidget* control, const QString& text);

private:
    QString m_caption;
    QList<QPair<QWidget*, QString>> m_texte;
};

// 0 "Mengengerüst": the positions (lvMengen) with their edit fields and buttons.
class tabMengengeruest : public StuecklistenTab {
public:
    tabMengengeruest();
    void setupUi() override;
};

// 1 "Arbeitsplan": the work steps (lvArbeit) with their edit fields and buttons.
class tabArbeitsplan : public StuecklistenTab {
public:
    tabArbeitsplan();
    void setupUi() override;
};

// 2 "Bemerkungen / Bild": the remarks, the picture file with its button and the picture.
class tabBemerkungenBild : public StuecklistenTab {
public:
    tabBemerkungenBild();
    void setupUi() override;
};

} // namespace tarvik::articles
