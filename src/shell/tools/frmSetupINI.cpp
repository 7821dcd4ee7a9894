/*
 * Shows one of three settings files as plain text and writes the edited text back to that file.
 * The option buttons decide the file; DateiLaden reads it into m_geladen and remembers its path in
 * m_pfad, and the text box is filled from there. Saving passes the loaded content together with
 * the edited text to the file module, so the two members must describe the same file, and both are
 * renewed after each successful save. Failures while reading or writing end in a message and leave
 * the window open.
 */
#include "shell/tools/frmSetupINI.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "services/modEreignisfehler.h"
#include "services/modFensterdarstellung.h"
#include "services/modLogbuch.h"
#include "services/modUebersetzung.h"
#include "shell/tools/ToolSupport.h"
#include "ui/Buttons.h"
#include "ui/Dialogs.h"
#include "ui/TextBox.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tarvik::shell {

namespace ein = modEinstellungsdateien;

frmSetupINI::frmSetupINI(Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget* parent)
    : ui::WorkingWindow(QStringLiteral("frmSetupINI"), session, dialogs, parent)
    , m_db(db)
{
    // Only the controls are built here; no file is read until Aufruf.
    setupUi();
}

void frmSetupINI::setupUi()
{
    setWindowTitle(QStringLiteral("Setup.ini"));
    auto* optionen = new QHBoxLayout;
    const char* texte[] = { "Setup", "Connect.udl", "Einstellungen" };
    for (int i = 0; i < 3; ++i) {
        m_optSetup[i] = ui::makeControl<ui::OptionButton>(this, QStringLiteral("optSetup"), i);
        m_optSetup[i]->setText(QString::fromLatin1(texte[i]));
        optionen->addWidget(m_optSetup[i]);
        // clicked comes from the user's click and not from setChecked, so checking a button in
        // code loads nothing. Clicking the button that is already checked reads the file again.
        connect(m_optSetup[i], &QRadioButton::clicked, this, [this] { DateiLaden(); });
    }
    optionen->addStretch(1);
    m_optSetup[0]->setChecked(true);

    m_txtSetupInI = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtSetupInI"));
    m_txtSetupInI->setMultiLine(true);
    m_txtSetupInI->setFocusHighlight(false);
    // The inner editor is looked up after the switch to multi-line. Without one, wrapping and font
    // stay as they are.
    if (auto* edit = m_txtSetupInI->findChild<QPlainTextEdit*>()) {
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    }
    m_txtSetupInI->setMinimumSize(640, 380);

    m_lblDatei = ui::makeControl<QLabel>(this, QStringLiteral("lblDatei"));
    m_lblDatei->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_cmdSpeichern = ui::makeControl<ui::CommandButton>(this, QStringLiteral("cmdSpeichern"));
    m_cmdSpeichern->setText(QStringLiteral("S&peichern"));
    m_cmdStandard = ui::makeControl<ui::CommandButton>(this, QStringLiteral("cmdStandard"));
    m_cmdStandard->setText(QStringLiteral("&Standard lesen"));
    connect(m_cmdSpeichern, &QPushButton::clicked, this, [this] { cmdSpeichern_Click(); });
    connect(m_cmdStandard, &QPushButton::clicked, this, [this] { cmdStandard_Click(); });

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(m_lblDatei, 1);
    knoepfe->addWidget(m_cmdStandard);
    knoepfe->addWidget(m_cmdSpeichern);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(optionen);
    layout->addWidget(m_txtSetupInI, 1);
    layout->addLayout(knoepfe);
}

void frmSetupINI::Aufruf()
{
    tools::Vorbereiten(*this, m_db, QStringLiteral("Fehler beim Öffnen des Editors"));
    // A window opened again starts with the first file once more. Since setChecked triggers no
    // load, DateiLaden has to follow.
    m_optSetup[0]->setChecked(true);
    DateiLaden();
    show();
}

ein::Datei frmSetupINI::gewaehlteDatei() const
{
    if (m_optSetup[1]->isChecked())
        return ein::Datei::ConnectUdl;
    // The third button, captioned "Einstellungen", stands for Datei::Connect. With neither the
    // second nor the third checked, Setup is the answer.
    if (m_optSetup[2]->isChecked())
        return ein::Datei::Connect;
    return ein::Datei::Setup;
}

// The path is stored before reading, so the label names the chosen file even when reading fails.
// In that case m_geladen is emptied first, so the box does not go on showing the text of the file
// chosen before.
void frmSetupINI::DateiLaden()
{
    m_pfad = ein::Pfad(session(), gewaehlteDatei());
    try {
        m_geladen = ein::Laden(m_pfad);
    } catch (const std::exception& e) {
        m_geladen = ein::Inhalt();
        dialogs().message(QString::fromUtf8(e.what()), ui::Icon::Critical, ui::kTitle);
    }
    m_txtSetupInI->setText(m_geladen.text);
    const bool deutsch = services::modSprache::DeutscheTexte(session().strSprache);
    m_lblDatei->setText(QDir::toNativeSeparators(m_pfad)
        + (m_geladen.vorhanden ? QString() : (deutsch ? QStringLiteral(" (nicht vorhanden)") : QStringLiteral(" (missing)"))));
}

void frmSetupINI::cmdStandard_Click()
{
    // Only the text box changes: the file and m_geladen stay untouched until the user saves. The
    // second and third files share the same connection default.
    m_txtSetupInI->setText(
        gewaehlteDatei() == ein::Datei::Setup ? ein::StandardSetup(session()) : ein::StandardVerbindung(session()));
}

void frmSetupINI::cmdSpeichern_Click()
{
    Session& s = session();
    const QString pfad = ein::Pfad(s, gewaehlteDatei());
    const bool deutsch = services::modSprache::DeutscheTexte(s.strSprache);
    // Checked before the question, so the user is not asked to confirm a save that cannot happen.
    // A folder of that name counts as no file too.
    if (!QFileInfo(pfad).isFile()) {
        // The editor never creates a file.
        dialogs().message((deutsch ? QStringLiteral("Die Datei %1 gibt es nicht. Der Editor legt keine Datei an.")
                                   : QStringLiteral("The file %1 does not exist. The editor creates no file."))
                              .arg(QDir::toNativeSeparators(pfad)),
            ui::Icon::Warning, ui::kTitle);
        return;
    }
    try {
        if (!dialogs().question(services::modLogbuch::Meldung(s, m_db, 95), ui::Icon::Question, ui::kTitle))
            return;
        // The file chosen when it was loaded is the one whose bytes are kept.
        const ein::Inhalt geladen = pfad == m_pfad ? m_geladen : ein::Laden(pfad);
        ein::Speichern(pfad, geladen, m_txtSetupInI->text());
        m_pfad = pfad;
        // Read back so that the next save starts from the bytes now on disk. If writing throws,
        // this is not reached and the earlier loaded state remains.
        m_geladen = ein::Laden(pfad);
    } catch (const db::DbError& e) {
        // the question could not be read: the database's failure as every step reports it
        services::modEreignisfehler::Melden(&s, &dialogs(), m_cmdSpeichern, &e);
    } catch (const std::exception& e) {
        dialogs().message(QString::fromUtf8(e.what()), ui::Icon::Critical, ui::kTitle);
    }
}

} // namespace tarvik::shell
