/*
 * Lets a person pick a stored text for a text box of a document window. Releasing a key in such a
 * box makes TextPickerKeys create or reuse a picker, whose Aufruf remembers the box and shows the
 * take-over buttons. A button copies its source box into the remembered one and closes the picker.
 * Closing deletes a picker made this way and so empties the QPointer to it, and the next key press
 * makes a new one. The special texts also keep their two validity dates in order during typing.
 */
#include "codetables/general/TextPicker.h"

#include "codetables/Fields.h"
#include "services/modLogbuch.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/TextBox.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tarvik::codetables {

using field::Empty;

namespace {
// A complete date typed as "dd.MM.yyyy"; invalid while the person is still typing.
QDate vollesDatum(const QString& text)
{
    const QString t = text.trimmed();
    // A day or month typed with one digit makes the text too short and counts as unfinished. A
    // text of full length that names no real day, such as 30 February, still comes back invalid
    // from fromString.
    if (t.size() != 10)
        return {};
    return QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
}
} // namespace

// --- picker ------------------------------------------------------------------------------------

TextPickerWindow::TextPickerWindow(CodeTableDeclaration declaration, const services::frame::WindowContext& context,
    const QList<std::pair<QString, QString>>& buttons)
    : CodeTableWindow(std::move(declaration), context)
{
    auto* row = new QHBoxLayout;
    for (const auto& [name, quelle] : buttons) {
        // Splits an indexed name: in "cmdUebernehmen(1)" the bracket is at 14, left(14) gives
        // "cmdUebernehmen", mid(15) gives "1)" and chopped(1) leaves "1". A name without a bracket
        // makes a control without an index.
        const qsizetype open = name.indexOf(u'(');
        auto* button = open < 0
            ? ui::makeControl<ui::CommandButton>(this, name)
            : ui::makeControl<ui::CommandButton>(this, name.left(open), name.mid(open + 1).chopped(1).toInt());
        button->setVisible(false);
        row->addWidget(button);
        // Keeps the full name with its index, because Aufruf finds the button by it.
        m_buttons.append(name);
        // The click comes long after the constructor has returned, so the slot needs its own copy
        // of the source name.
        const QString source = quelle;
        connect(button, &ui::CommandButton::clicked, this, [this, source] { Uebernehmen(source); });
    }
    row->addStretch(1);
    // Position 1 puts the buttons directly after the first item of the window's layout.
    if (auto* vbox = qobject_cast<QVBoxLayout*>(layout()))
        vbox->insertLayout(1, row);
}

void TextPickerWindow::Aufruf(ui::TextBox* ziel)
{
    m_ziel = ziel;
    CodeTableWindow::Aufruf(false);
    // Runs on each call, so a reused window hides its buttons again when it is opened without a
    // target.
    for (const QString& name : std::as_const(m_buttons)) {
        if (QWidget* button = control(name))
            button->setVisible(m_ziel != nullptr);
    }
    show();
    // Brings a picker that is already open to the front.
    raise();
}

void TextPickerWindow::Uebernehmen(const QString& quelle)
{
    // A document window closed meanwhile has no box left to write into (the pointer is null).
    if (m_ziel) {
        // If no source box of that name exists, the target is emptied rather than left as it was.
        const auto* box = control<ui::TextBase>(quelle);
        m_ziel->setText(box ? box->text() : QString());
    }
    // Closes even when there was no target to write to.
    close();
}

// --- special texts -----------------------------------------------------------------------------

CodeTableDeclaration SondertexteDeklaration()
{
    CodeTableDeclaration d = declare(QStringLiteral("frmSondertexte"), QStringLiteral("Sondertexte"),
        QStringLiteral("Sondertext-ID:"), QStringLiteral("Sondertexte"), QStringLiteral("SondertextID"), QStringLiteral("Sonde"),
        36, QStringLiteral("Fehler beim Speichern der Sondertexte"), false);
    d.fields = { field::name(1, QStringLiteral("Sondertext:"), QStringLiteral("Sondertext")), field::description(),
        // The validity dates are dates: an empty box stores none.
        field::date(QStringLiteral("txtDatum(0)"), 5, QStringLiteral("Gültig ab:"), QStringLiteral("GueltigVon"), Empty::Null),
        field::date(QStringLiteral("txtDatum(1)"), 6, QStringLiteral("Gültig bis:"), QStringLiteral("GueltigBis"), Empty::Null),
        field::check(QStringLiteral("chkEinkaufJN"), QStringLiteral("Einkauf"), QStringLiteral("EinkaufJN")),
        field::check(QStringLiteral("chkVerkaufJN"), QStringLiteral("Verkauf"), QStringLiteral("VerkaufJN")) };
    return d;
}

frmSondertexte::frmSondertexte(CodeTableDeclaration declaration, const services::frame::WindowContext& context)
    : TextPickerWindow(std::move(declaration), context, { { QStringLiteral("cmdUebernehmen"), QStringLiteral("txtDaten(2)") } })
{
    // The validity rules follow the person's typing; a row being shown sets the dates as stored.
    auto* von = control<ui::TextBox>(QStringLiteral("txtDatum(0)"));
    // The declaration must contain both date boxes, since they are used here without a null test.
    auto* bis = control<ui::TextBox>(QStringLiteral("txtDatum(1)"));
    // Qt emits textEdited only for a person's input, not for text set by the program, so a date
    // set by one rule does not start the other.
    connect(von->lineEdit(), &QLineEdit::textEdited, this, [this] { GueltigVonGeaendert(); });
    connect(bis->lineEdit(), &QLineEdit::textEdited, this, [this] { GueltigBisGeaendert(); });
    // A virtual call made while the base class is being constructed cannot reach this class, so
    // the button gets its caption here.
    retranslateUi();
}

void frmSondertexte::retranslateUi()
{
    CodeTableWindow::retranslateUi();
    if (QWidget* button = control(QStringLiteral("cmdUebernehmen")))
        ui::setCaption(button, QStringLiteral("Übernehmen"));
}

void frmSondertexte::GueltigVonGeaendert()
{
    // A complete start date sets the end to the following day and overwrites an end already
    // entered. An unfinished start leaves the end alone.
    const QDate von = vollesDatum(control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->text());
    if (von.isValid())
        control<ui::TextBox>(QStringLiteral("txtDatum(1)"))->setDate(von.addDays(1));
}

void frmSondertexte::GueltigBisGeaendert()
{
    // The end is checked only when both dates are complete, so an open period passes. With a start
    // on the 10th, an end on the 10th is accepted; an end on the 9th brings the message and
    // becomes the 11th.
    const QDate von = vollesDatum(control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->text());
    auto* bisBox = control<ui::TextBox>(QStringLiteral("txtDatum(1)"));
    const QDate bis = vollesDatum(bisBox->text());
    if (!von.isValid() || !bis.isValid() || bis >= von)
        return;
    services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 16, ui::Icon::Information);
    bisBox->setDate(von.addDays(1));
}

// --- header and footer texts -------------------------------------------------------------------

CodeTableDeclaration KopfFusstexteDeklaration()
{
    CodeTableDeclaration d = declare(QStringLiteral("frmKopfFusstexte"), QStringLiteral("Kopf,- und Fusstexte"),
        QStringLiteral("Kopf-Fusstext-ID:"), QStringLiteral("KopfFusstexte"), QStringLiteral("KopfFusstextID"),
        QStringLiteral("Kopf"), 36, QStringLiteral("Fehler beim Speichern der Kopf und Fusstexte"), false);
    // The boxes numbered 2 and 4 are the ones the constructor names as sources of the two
    // take-over buttons, so the numbers must be changed together.
    d.fields = { field::name(1, QStringLiteral("Beschreibung"), QStringLiteral("KopfFusstext")),
        field::multiLine(2, QStringLiteral("Kopftext"), QStringLiteral("Kopftext")),
        // lblDaten(4) is the lock date's label
        field::multiLine(4, QStringLiteral("Fusstext:"), QStringLiteral("Fusstext")).labelled(5) };
    return d;
}

frmKopfFusstexte::frmKopfFusstexte(CodeTableDeclaration declaration, const services::frame::WindowContext& context)
    : TextPickerWindow(std::move(declaration), context,
        { { QStringLiteral("cmdUebernehmen(0)"), QStringLiteral("txtDaten(2)") },
            { QStringLiteral("cmdUebernehmen(1)"), QStringLiteral("txtDaten(4)") } })
{
    retranslateUi();
}

void frmKopfFusstexte::retranslateUi()
{
    CodeTableWindow::retranslateUi();
    // The caption is found by the full indexed name, as it was given to the constructor.
    if (QWidget* button = control(QStringLiteral("cmdUebernehmen(0)")))
        ui::setCaption(button, QStringLiteral("Übernehmen (Kopf)"));
    if (QWidget* button = control(QStringLiteral("cmdUebernehmen(1)")))
        ui::setCaption(button, QStringLiteral("Übernehmen (Fuss)"));
}

// --- keys of the document windows --------------------------------------------------------------

TextPickerKeys::TextPickerKeys(services::frame::WindowContext context, QObject* parent)
    : QObject(parent)
    , m_context(std::move(context))
{
}

TextPickerKeys::~TextPickerKeys()
{
    // A picker that was never opened or is already gone leaves a null pointer, and deleting null
    // does nothing.
    delete m_sondertexte.data();
    delete m_kopfFusstexte.data();
}

// Call this once for each box: a second call adds a second connection, and each key would then be
// handled twice.
void TextPickerKeys::install(ui::TextBox& box)
{
    // The text box reports key codes as the system numbered them (F1 is 112).
    constexpr int kF2 = 113;
    constexpr int kF3 = 114;
    // Becomes null when the box is destroyed, which the handler tests before using it.
    QPointer<ui::TextBox> ziel(&box);
    connect(&box, &ui::TextBase::keyUp, this, [this, ziel](int keyCode, int) {
        if (!ziel)
            return;
        if (keyCode == kF2)
            openSondertexte(*ziel);
        else if (keyCode == kF3)
            openKopfFusstexte(*ziel);
    });
}

frmSondertexte* TextPickerKeys::openSondertexte(ui::TextBox& box)
{
    // Null before the first opening and again after a closed picker has been deleted. A picker
    // still open is reused and only gets the new target.
    if (!m_sondertexte) {
        m_sondertexte = new frmSondertexte(SondertexteDeklaration(), m_context);
        // Makes close() delete the window, on which the null test above depends.
        m_sondertexte->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_sondertexte->Aufruf(&box);
    return m_sondertexte;
}

frmKopfFusstexte* TextPickerKeys::openKopfFusstexte(ui::TextBox& box)
{
    // Has its own pointer, so a header and footer picker can be open beside a special text picker.
    if (!m_kopfFusstexte) {
        m_kopfFusstexte = new frmKopfFusstexte(KopfFusstexteDeklaration(), m_context);
        m_kopfFusstexte->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_kopfFusstexte->Aufruf(&box);
    return m_kopfFusstexte;
}

} // namespace tarvik::codetables
