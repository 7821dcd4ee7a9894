#pragma once

#include "codetables/CodeTableWindow.h"
#include "ui/TextBox.h"

#include <QPointer>

namespace tarvik::codetables {

CodeTableDeclaration SondertexteDeklaration();
CodeTableDeclaration KopfFusstexteDeklaration();

// A window of ready-made document texts that can also be opened as a picker for a text box of
// a document window: the take-over buttons then write the chosen text into that box (replacing
// its content) and close the picker. Opened from the menu, the buttons are hidden.
class TextPickerWindow : public CodeTableWindow {
    Q_OBJECT

public:
    using CodeTableWindow::Aufruf;

    // Opens the window in edit mode as a picker for `ziel` and shows it. Opening it again for
    // another box replaces the box and reads the rows afresh.
    void Aufruf(ui::TextBox* ziel);
    ui::TextBox* ziel() const { return m_ziel; }

    // Writes the text of `quelle` into the target box (when there is one) and closes the window.
    void Uebernehmen(const QString& quelle);

protected:
    TextPickerWindow(CodeTableDeclaration declaration, const services::frame::WindowContext& context,
        const QList<std::pair<QString, QString>>& buttons); // control name, source box

private:
    QStringList m_buttons;
    QPointer<ui::TextBox> m_ziel;
};

// Special texts (table Sondertexte): a name, the text, a validity period and whether the text
// is meant for purchasing or sales. Picker for F2.
class frmSondertexte : public TextPickerWindow {
    Q_OBJECT

public:
    frmSondertexte(CodeTableDeclaration declaration, const services::frame::WindowContext& context);
    void retranslateUi() override;

private:
    void GueltigVonGeaendert();
    void GueltigBisGeaendert();
};

// Pairs of a header and a footer text (table KopfFusstexte). Picker for F3, with one
// take-over button for each of the two texts.
class frmKopfFusstexte : public TextPickerWindow {
    Q_OBJECT

public:
    frmKopfFusstexte(CodeTableDeclaration declaration, const services::frame::WindowContext& context);
    void retranslateUi() override;
};

// The keys of a document window's text boxes: F2 opens the special texts, F3 the header and
// footer texts, as pickers for the box in which the key was released. One picker of each kind
// is open at a time; it is closed with the helper.
class TextPickerKeys : public QObject {
    Q_OBJECT

public:
    explicit TextPickerKeys(services::frame::WindowContext context, QObject* parent = nullptr);
    ~TextPickerKeys() override;

    void install(ui::TextBox& box);

    frmSondertexte* openSondertexte(ui::TextBox& box);
    frmKopfFusstexte* openKopfFusstexte(ui::TextBox& box);

    frmSondertexte* sondertexte() const { return m_sondertexte; }
    frmKopfFusstexte* kopfFusstexte() const { return m_kopfFusstexte; }

private:
    services::frame::WindowContext m_context;
    QPointer<frmSondertexte> m_sondertexte;
    QPointer<frmKopfFusstexte> m_kopfFusstexte;
};

} // namespace tarvik::codetables
