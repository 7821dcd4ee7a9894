#include "codetables/general/TextPicker.h"

#include "services/modLogbuch.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/TextBox.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tarvik::codetables {

using services::frame::Empty;
using services::frame::KeyBinding;
using services::frame::Storage;

namespace {
CodeField textField(int index, const QString& label, const QString& column, bool multiLine, bool mandatory)
{
    CodeField f;
    f.index = index;
    f.label = label;
    f.column = column;
    f.kind = multiLine ? CodeField::Kind::MultiLine : CodeField::Kind::Text;
    f.storage = Storage::Text;
    f.empty = multiLine ? Empty::EmptyText : Empty::Null;
    f.mandatory = mandatory;
    f.maxLength = multiLine ? 0 : 50;
    return f;
}

CodeTableDeclaration basis(const QString& window, const QString& caption, const QString& keyLabel,
    const QString& table, const QString& key, const QString& range, const QString& logEntry)
{
    CodeTableDeclaration d;
    d.windowName = window;
    d.caption = caption;
    d.keyLabel = keyLabel;
    d.settings.table = table;
    d.settings.key = { key, QStringLiteral("txtDaten(0)"), range, KeyBinding::Mode::NumberRange };
    d.settings.editKind = 36;
    d.settings.logEntry = logEntry;
    return d;
}

// A complete date typed as "dd.MM.yyyy"; invalid while the person is still typing.
QDate vollesDatum(const QString& text)
{
    const QString t = text.trimmed();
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
        const qsizetype open = name.indexOf(u'(');
        auto* button = open < 0 ? ui::makeControl<ui::CommandButton>(this, name)
                                : ui::makeControl<ui::CommandButton>(this, name.left(open), name.mid(open + 1).chopped(1).toInt());
        button->setVisible(false);
        row->addWidget(button);
        m_buttons.append(name);
        const QString source = quelle;
        connect(button, &ui::CommandButton::clicked, this, [this, source] { Uebernehmen(source); });
    }
    row->addStretch(1);
    if (auto* vbox = qobject_cast<QVBoxLayout*>(layout()))
        vbox->insertLayout(1, row);
}

void TextPickerWindow::Aufruf(ui::TextBox* ziel)
{
    m_ziel = ziel;
    CodeTableWindow::Aufruf(false);
    for (const QString& name : std::as_const(m_buttons)) {
        if (QWidget* button = control(name))
            button->setVisible(m_ziel != nullptr);
    }
    show();
    raise();
}

void TextPickerWindow::Uebernehmen(const QString& quelle)
{
    // A document window closed meanwhile has no box left to write into (the pointer is null).
    if (m_ziel) {
        const auto* box = control<ui::TextBase>(quelle);
        m_ziel->setText(box ? box->text() : QString());
    }
    close();
}

// --- special texts -----------------------------------------------------------------------------

CodeTableDeclaration frmSondertexte::Deklaration()
{
    CodeTableDeclaration d = basis(QStringLiteral("frmSondertexte"), QStringLiteral("Sondertexte"),
        QStringLiteral("Sondertext-ID:"), QStringLiteral("Sondertexte"), QStringLiteral("SondertextID"),
        QStringLiteral("Sonde"), QStringLiteral("Fehler beim Speichern der Sondertexte"));
    d.fields = { textField(1, QStringLiteral("Sondertext:"), QStringLiteral("Sondertext"), false, true),
        textField(2, QStringLiteral("Beschreibung:"), QStringLiteral("Beschreibung"), true, false) };
    const auto datum = [](int index, int label, const QString& caption, const QString& column) {
        CodeField f;
        f.control = ui::controlName(QStringLiteral("txtDatum"), index);
        f.labelIndex = label;
        f.label = caption;
        f.column = column;
        f.kind = CodeField::Kind::Date;
        f.storage = Storage::Date;
        f.empty = Empty::Null;
        f.maxLength = 10;
        return f;
    };
    d.fields.append(datum(0, 5, QStringLiteral("Gültig ab:"), QStringLiteral("GueltigVon")));
    d.fields.append(datum(1, 6, QStringLiteral("Gültig bis:"), QStringLiteral("GueltigBis")));
    for (const auto& [control, caption, column] : { std::tuple { "chkEinkaufJN", "Einkauf", "EinkaufJN" },
             std::tuple { "chkVerkaufJN", "Verkauf", "VerkaufJN" } }) {
        CodeField f;
        f.kind = CodeField::Kind::Check;
        f.storage = Storage::Flag;
        f.control = QString::fromLatin1(control);
        f.label = QString::fromLatin1(caption);
        f.column = QString::fromLatin1(column);
        d.fields.append(f);
    }
    return d;
}

frmSondertexte::frmSondertexte(const services::frame::WindowContext& context)
    : TextPickerWindow(Deklaration(), context, { { QStringLiteral("cmdUebernehmen"), QStringLiteral("txtDaten(2)") } })
{
    // The validity rules follow the person's typing; a row being shown sets the dates as stored.
    auto* von = control<ui::TextBox>(QStringLiteral("txtDatum(0)"));
    auto* bis = control<ui::TextBox>(QStringLiteral("txtDatum(1)"));
    connect(von->lineEdit(), &QLineEdit::textEdited, this, [this] { GueltigVonGeaendert(); });
    connect(bis->lineEdit(), &QLineEdit::textEdited, this, [this] { GueltigBisGeaendert(); });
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
    const QDate von = vollesDatum(control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->text());
    if (von.isValid())
        control<ui::TextBox>(QStringLiteral("txtDatum(1)"))->setDate(von.addDays(1));
}

void frmSondertexte::GueltigBisGeaendert()
{
    const QDate von = vollesDatum(control<ui::TextBox>(QStringLiteral("txtDatum(0)"))->text());
    auto* bisBox = control<ui::TextBox>(QStringLiteral("txtDatum(1)"));
    const QDate bis = vollesDatum(bisBox->text());
    if (!von.isValid() || !bis.isValid() || bis >= von)
        return;
    services::modLogbuch::MeldungAnzeigen(session(), db(), dialogs(), 16, ui::Icon::Information);
    bisBox->setDate(von.addDays(1));
}

// --- header and footer texts -------------------------------------------------------------------

CodeTableDeclaration frmKopfFusstexte::Deklaration()
{
    CodeTableDeclaration d = basis(QStringLiteral("frmKopfFusstexte"), QStringLiteral("Kopf,- und Fusstexte"),
        QStringLiteral("Kopf-Fusstext-ID:"), QStringLiteral("KopfFusstexte"), QStringLiteral("KopfFusstextID"),
        QStringLiteral("Kopf"), QStringLiteral("Fehler beim Speichern der Kopf und Fusstexte"));
    CodeField fuss = textField(4, QStringLiteral("Fusstext:"), QStringLiteral("Fusstext"), true, false);
    fuss.labelIndex = 5; // lblDaten(4) is the lock date's label
    d.fields = { textField(1, QStringLiteral("Beschreibung"), QStringLiteral("KopfFusstext"), false, true),
        textField(2, QStringLiteral("Kopftext"), QStringLiteral("Kopftext"), true, false), fuss };
    return d;
}

frmKopfFusstexte::frmKopfFusstexte(const services::frame::WindowContext& context)
    : TextPickerWindow(Deklaration(), context,
          { { QStringLiteral("cmdUebernehmen(0)"), QStringLiteral("txtDaten(2)") },
              { QStringLiteral("cmdUebernehmen(1)"), QStringLiteral("txtDaten(4)") } })
{
    retranslateUi();
}

void frmKopfFusstexte::retranslateUi()
{
    CodeTableWindow::retranslateUi();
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
    delete m_sondertexte.data();
    delete m_kopfFusstexte.data();
}

void TextPickerKeys::install(ui::TextBox& box)
{
    // The text box reports key codes as the system numbered them (F1 is 112).
    constexpr int kF2 = 113;
    constexpr int kF3 = 114;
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
    if (!m_sondertexte) {
        m_sondertexte = new frmSondertexte(m_context);
        m_sondertexte->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_sondertexte->Aufruf(&box);
    return m_sondertexte;
}

frmKopfFusstexte* TextPickerKeys::openKopfFusstexte(ui::TextBox& box)
{
    if (!m_kopfFusstexte) {
        m_kopfFusstexte = new frmKopfFusstexte(m_context);
        m_kopfFusstexte->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_kopfFusstexte->Aufruf(&box);
    return m_kopfFusstexte;
}

} // namespace tarvik::codetables
