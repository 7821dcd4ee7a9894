#pragma once

#include "services/frame/TabPage.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

class QGridLayout;
class QLabel;
class QWidget;

namespace tarvik::ui {
class CheckBox;
class CommandButton;
class Frame;
class ListView;
class LookupCombo;
class OptionButton;
class TextBox;
} // namespace tarvik::ui

namespace tarvik::partners {

// Builds the partner windows' forms: captions and controls with the system's names, placed in a
// grid of label/control pairs. The captions are kept, so that retranslateUi can set them again.
class Raster {
public:
    Raster(QWidget* parent, int spaltenpaare = 1);

    QGridLayout* grid() const { return m_grid; }
    QWidget* parent() const { return m_parent; }
    // The next free row of column pair `spalte`.
    ui::TextBox* text(int index, const QString& caption, int maxLength = 0, int spalte = 0);
    ui::TextBox* textNamed(const QString& name, int index, const QString& caption, int maxLength = 0, int spalte = 0);
    ui::LookupCombo* combo(const QString& name, const QString& caption, int spalte = 0);
    ui::CheckBox* check(const QString& name, const QString& caption, int spalte = 0, int index = -1);
    ui::CommandButton* button(const QString& name, const QString& caption, int spalte = 0);
    QLabel* label(const QString& name, int index, const QString& caption, int spalte = 0, int breite = 2);
    // A bold header label over the whole width (lblDaten(100) ...).
    QLabel* kopf(const QString& name, int index);
    // Any widget over the whole width (lists, frames).
    void breit(QWidget* widget, int zeilen = 1);
    // Captions set again (design texts).
    void beschriften() const;
    int zeile(int spalte = 0) const { return m_zeilen.value(spalte); }

private:
    int naechste(int spalte);

    QWidget* m_parent;
    QGridLayout* m_grid;
    QList<int> m_zeilen;
    QList<std::pair<QWidget*, QString>> m_beschriftungen;
};

// The address lines of a partner form, each in the other column pair than the line before, the
// first in `erste`: txtDaten(2) "Name:", txtDaten(3) (`zweiteZeile`), txtDaten(4) "Strasse:",
// cmbLaender "Land:", cmbPLZ "PLZ:", txtDaten(5) "Ort:" (`ortLaenge` characters), cmdMap
// "Route planen" and, with `postfach`, txtDaten(6) "Postfach:".
struct Adresszeilen {
    QString zweiteZeile = QStringLiteral("Namenszusatz:");
    int ortLaenge = 150;
    bool postfach = true;
    int erste = 0;
};
void AdresseAufbauen(Raster& r, const Adresszeilen& zeilen = {});

// The contact lines after the post box, alternately from the first column pair: txtDaten(7)
// "Telefon1:", (8) "Telefon2:", (9) "Telefax1:", (10) "Telefax2:" with `telefonLaenge`
// characters, (11) "EMail:" and (12) "Internet:" with `mailLaenge`.
void KontaktAufbauen(Raster& r, int telefonLaenge, int mailLaenge);

// The head of the customer and prospect forms: the number txtDaten(0) (caption `nummer`), its
// box chkNummer "automatisch", the lock box and date, salutation and line of business.
void NummernkopfAufbauen(Raster& r, const QString& nummer);

// A tab page built by a function (the windows whose tabs are small).
class Seite : public services::frame::TabPage {
    Q_OBJECT

public:
    Seite(const QString& name, const QString& caption, std::function<void(Raster&)> aufbau, int spaltenpaare = 2);
    void setupUi() override;
    void retranslateUi() override;
    QString caption() const override { return m_caption; }

private:
    QString m_caption;
    std::function<void(Raster&)> m_aufbau;
    int m_spaltenpaare;
    std::unique_ptr<Raster> m_raster;
};

} // namespace tarvik::partners
