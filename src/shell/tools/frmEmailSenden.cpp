/*
 * Builds the contact mail window, checks what was typed and hands the finished mail to m_versand.
 * cmdSenden_Click passes its gates in a fixed order: required boxes, address, attachment, mail
 * settings, confirmation; a gate that fails returns false and leaves the window open with its
 * contents. The attachment box governs the ZIP box: leaving it runs AnhangPruefen, which empties
 * it for a refused kind, and then ZipFreigeben, which opens or locks the ZIP box. The constructor
 * just builds the controls; Aufruf prepares and shows them.
 */
#include "shell/tools/frmEmailSenden.h"

#include "core/Session.h"
#include "db/Database.h"
#include "services/modEreignisfehler.h"
#include "services/modFensterdarstellung.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/modUebersetzung.h"
#include "services/modVerschluesseln.h"
#include "shell/tools/ToolSupport.h"
#include "ui/BusyCursor.h"
#include "ui/Buttons.h"
#include "ui/Dialogs.h"
#include "ui/TextBox.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tarvik::shell {

frmEmailSenden::frmEmailSenden(Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget* parent)
    : ui::WorkingWindow(QStringLiteral("frmEmailSenden"), session, dialogs, parent)
    , m_db(db)
    , m_versand(modEmail::Senden)
{
    setupUi();
}

// Chooses between the German and English texts written out in this class; the numbered messages
// come from modLogbuch instead. The session is asked at each call, so a changed language shows in
// the next message.
bool frmEmailSenden::deutsch() const
{
    return services::modSprache::DeutscheTexte(session().strSprache);
}

void frmEmailSenden::setupUi()
{
    setWindowTitle(QStringLiteral("Ihre Nachricht wird an den Support von ZRP Tarvik .QEL gesendet."));
    auto* grid = new QGridLayout;
    // Labels in the order of the window; the boxes serve as 0 company, 1 contact person,
    // 2 subject, 3 message, 4 e-mail address, 5 attachment.
    struct Zeile {
        // Index into m_txtDaten. The grid row is the entry's position in zeilen, so { 4, "E-Mail"
        // }, the third entry, puts box 4 into row 2, between contact person and subject.
        int box;
        const char* text;
    };
    constexpr Zeile zeilen[]
        = { { 0, "Firma" }, { 1, "Ansprechperson" }, { 4, "E-Mail" }, { 2, "Betreff" }, { 3, "Nachricht" }, { 5, "Anhang" } };
    // All six boxes must exist before the grid is filled, because that loop reaches them out of
    // index order: row 2 already needs box 4.
    for (int i = 0; i < 6; ++i)
        m_txtDaten[i] = new ui::TextBox(this);
    for (int i = 0; i < 6; ++i) {
        ui::setControlName(m_txtDaten[i], QStringLiteral("txtDaten"), i);
    }
    m_txtDaten[3]->setMultiLine(true);
    m_txtDaten[3]->setMinimumHeight(160);
    m_txtDaten[5]->setFormat(ui::TextFormat::File);
    m_txtDaten[5]->setDialogs(&dialogs());
    m_txtDaten[5]->setChooserCaption(QStringLiteral("Anhang auswählen"));
    for (int z = 0; z < 6; ++z) {
        // The label's index is the row and not the box, so lblDaten 2 stands beside txtDaten 4.
        // The label of box 3 is aligned to the top because the message box is at least 160 high
        // and a centred label would sit far below its first line.
        grid->addWidget(tools::Beschriftung(this, QStringLiteral("lblDaten"), z, QString::fromUtf8(zeilen[z].text)), z, 0,
            zeilen[z].box == 3 ? Qt::AlignTop : Qt::Alignment());
        grid->addWidget(m_txtDaten[zeilen[z].box], z, 1);
    }
    m_chkZIP = ui::makeControl<ui::CheckBox>(this, QStringLiteral("chkZIP"));
    m_chkZIP->setText(QStringLiteral("Anhang als ZIP-Archiv senden"));
    grid->addWidget(m_chkZIP, 6, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 420);

    m_cmdSenden = ui::makeControl<ui::CommandButton>(this, QStringLiteral("cmdSenden"));
    m_cmdSenden->setText(QStringLiteral("Senden"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(m_cmdSenden);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(knoepfe);

    connect(m_txtDaten[5], &ui::TextBase::focusOut, this, [this] { AnhangVerlassen(); });
    connect(m_cmdSenden, &QPushButton::clicked, this, [this] { cmdSenden_Click(); });
}

void frmEmailSenden::Aufruf()
{
    tools::Vorbereiten(*this, m_db, QStringLiteral("Fehler beim Öffnen der Kontakt-Mail"));
    // Filled in just when empty, so a name typed before survives another call.
    if (m_txtDaten[1]->text().isEmpty())
        m_txtDaten[1]->setText(session().strAnwender);
    // Brings the ZIP box in line with the attachment box before the window appears; with no
    // attachment it starts locked and unticked.
    ZipFreigeben();
    show();
}

// An empty box passes, since the attachment is optional; so does a text that AnhangGesperrt does
// not refuse.
bool frmEmailSenden::AnhangPruefen()
{
    const QString text = m_txtDaten[5]->text();
    if (text.isEmpty() || !modEmail::AnhangGesperrt(text))
        return true;
    // A failure while showing message 103 is reported and goes no further, so the refused path is
    // removed from the box in that case too.
    try {
        services::modLogbuch::MeldungAnzeigen(session(), m_db, dialogs(), 103, ui::Icon::Critical);
    } catch (const std::exception& e) {
        services::modEreignisfehler::Melden(&session(), &dialogs(), m_txtDaten[5], &e);
    }
    m_txtDaten[5]->setText(QString());
    // cmdSenden_Click calls this method without a change of focus, so the ZIP box has to be
    // adjusted here and not just in AnhangVerlassen.
    ZipFreigeben();
    return false;
}

void frmEmailSenden::AnhangVerlassen()
{
    AnhangPruefen();
    ZipFreigeben();
}

void frmEmailSenden::ZipFreigeben()
{
    // Blanks around the path are ignored, as they are when the mail is filled. A folder or a
    // missing file counts as no attachment to zip.
    const QString pfad = m_txtDaten[5]->text().trimmed();
    const bool datei = !pfad.isEmpty() && QFileInfo(pfad).isFile();
    // True locks, hence the negation. The tick is taken out as well, so that one set for an
    // earlier file does not return with the next.
    services::modPflichtfelder::FelderSperren(!datei, { m_chkZIP });
    if (!datei)
        m_chkZIP->setValue(0);
}

bool frmEmailSenden::cmdSenden_Click()
{
    Session& s = session();
    try {
        // True means that something is missing. Box 5 is left out of the list because a mail may
        // go without an attachment.
        if (services::modPflichtfelder::PflichtfelderPruefen(
                s, m_db, dialogs(), { m_txtDaten[0], m_txtDaten[1], m_txtDaten[2], m_txtDaten[3], m_txtDaten[4] }))
            return false;
        if (!modEmail::GueltigeAdresse(m_txtDaten[4]->text())) {
            dialogs().message(deutsch() ? QStringLiteral("Bitte geben Sie eine gültige E-Mail-Adresse ein (name@firma.de).")
                                        : QStringLiteral("Please enter a valid e-mail address (name@company.com)."),
                ui::Icon::Warning, ui::kTitle);
            m_txtDaten[4]->setFocus();
            return false;
        }
        // A typed path is checked again, however it came into the box.
        if (!AnhangPruefen())
            return false;
        // Read anew for each attempt, so settings completed in the meantime count without
        // reopening the window.
        const modEmail::Einstellungen e = modEmail::EinstellungenLesen(s);
        if (!e.vollstaendig()) {
            dialogs().message(
                (deutsch() ? QStringLiteral("Der Mail-Versand ist nicht eingerichtet: In %1 fehlen Server, Konto, Kennwort "
                                            "oder Support-Adresse. Bitte wenden Sie sich an den Administrator.")
                           : QStringLiteral("Sending mail is not set up: %1 lacks the server, account, password or "
                                            "support address. Please contact the administrator."))
                    .arg(QDir::toNativeSeparators(modEmail::EinstellungsDatei(s))),
                ui::Icon::Warning, ui::kTitle);
            return false;
        }
        // Asked last, when input and settings have passed, so the user confirms a mail that is
        // ready to be built. A "no" keeps everything typed.
        if (!dialogs().question(services::modLogbuch::Meldung(s, m_db, 101), ui::Icon::Question, ui::kTitle))
            return false;
        modEmail::Nachricht n;
        n.firma = m_txtDaten[0]->text();
        n.ansprechperson = m_txtDaten[1]->text();
        n.betreff = m_txtDaten[2]->text();
        n.text = m_txtDaten[3]->text();
        n.email = m_txtDaten[4]->text().trimmed();
        n.anhang = m_txtDaten[5]->text().trimmed();
        n.zip = m_chkZIP->isEnabled() && m_chkZIP->value() != 0;
        modEmail::Ergebnis ergebnis;
        {
            // The inner block ends the busy pointer before the result is shown; otherwise it would
            // still stand over the message box.
            ui::BusyCursor busy;
            const QByteArray mail = modEmail::MailText(s, e, n, QDateTime::currentDateTime());
            ergebnis = m_versand(e, mail);
        }
        if (!ergebnis.gesendet) {
            // Two headings for two causes: no connection to the server, or a message it did not
            // take. The reason from the sender follows on the second line.
            const QString kopf = ergebnis.verbindungFehlgeschlagen
                ? (deutsch() ? QStringLiteral("Keine Verbindung zum Mail-Server:")
                             : QStringLiteral("No connection to the mail server:"))
                : (deutsch() ? QStringLiteral("Die Nachricht wurde nicht angenommen:")
                             : QStringLiteral("The message was refused:"));
            dialogs().message(kopf + u'\n' + ergebnis.fehler, ui::Icon::Information, ui::kTitle);
            return false;
        }
        services::modLogbuch::MeldungAnzeigen(s, m_db, dialogs(), 102, ui::Icon::Information);
    } catch (const services::modVerschluesseln::SchluesselFehler& e) {
        // the account's password cannot be read: the reason, never a send without it
        dialogs().message(e.text(), ui::Icon::Critical, ui::kTitle);
        return false;
    } catch (const std::exception& e) {
        tools::Fehler(*this, m_db, QStringLiteral("cmdSenden_Click"), QStringLiteral("Fehler beim Senden der Nachricht"), e);
        return false;
    }
    // The failures above have all returned by now, so the window and its text go away just for a
    // mail that was sent.
    FensterSchliessen();
    return true;
}

} // namespace tarvik::shell
