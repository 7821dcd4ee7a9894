/*
 * Backs up the connected database into a folder and remembers folder and time in the settings
 * file. Aufruf fills the fields from the connection and the settings. The button reads its inputs
 * on the window's thread, has a worker thread do the backup and waits for it in a local event
 * loop. The outcome comes back in local strings, where an empty error text means success; only
 * then are the settings written and Gesichert emitted.
 */
#include "shell/tools/frmDatabaseBackup.h"

#include "core/Session.h"
#include "db/Database.h"
#include "services/modFensterdarstellung.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/modUebersetzung.h"
#include "shell/mainwindow/UserSettings.h"
#include "shell/tools/ToolSupport.h"
#include "shell/tools/modDatensicherung.h"
#include "ui/BusyCursor.h"
#include "ui/Buttons.h"
#include "ui/Dialogs.h"
#include "ui/StatusBar.h"
#include "ui/TextBox.h"

#include <QDir>
#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>

namespace tarvik::shell {

namespace {

// Stored values are found under exactly these names; after a renaming the folder would fall back
// to its default and the last backup would appear as none.
const QString kOrdner = QStringLiteral("BackupDevise");
const QString kZuletzt = QStringLiteral("LastBackup");

} // namespace

frmDatabaseBackup::frmDatabaseBackup(
    Session& session, db::Database& db, ui::Dialogs& dialogs, const QString& settingsFile, QWidget* parent)
    : ui::WorkingWindow(QStringLiteral("frmDatabaseBackup"), session, dialogs, parent)
    , m_db(db)
    , m_settings(std::make_unique<UserSettings>(settingsFile))
    , m_uhr([] { return QDateTime::currentDateTime(); })
{
    setupUi();
}

frmDatabaseBackup::~frmDatabaseBackup() = default;

void frmDatabaseBackup::setupUi()
{
    setWindowTitle(QStringLiteral("Datensicherung"));
    auto* grid = new QGridLayout;
    for (int i = 0; i < 2; ++i)
        m_txtDB[i] = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtDB"), i);
    // Box 1 is the folder, which the user may change; box 0 shows the database name and is locked
    // in Aufruf.
    m_txtDB[1]->setFormat(ui::TextFormat::Folder);
    m_txtDB[1]->setDialogs(&dialogs());
    m_txtDB[1]->setChooserCaption(QStringLiteral("Ordner der Datensicherung"));
    grid->addWidget(tools::Beschriftung(this, QStringLiteral("lblDB"), 0, QStringLiteral("Datenbank:")), 0, 0);
    grid->addWidget(m_txtDB[0], 0, 1);
    grid->addWidget(tools::Beschriftung(this, QStringLiteral("lblDB"), 1, QStringLiteral("Ordner:")), 1, 0);
    grid->addWidget(m_txtDB[1], 1, 1);
    m_chkCopyOnly = ui::makeControl<ui::CheckBox>(this, QStringLiteral("chkCopyOnly"));
    m_chkCopyOnly->setText(QStringLiteral("Nur Kopie (Copy only)"));
    m_chkCopyOnly->setValue(1);
    grid->addWidget(m_chkCopyOnly, 2, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 380);

    m_fortschritt = new QProgressBar(this);
    m_fortschritt->setObjectName(QStringLiteral("prgBackup"));
    m_fortschritt->setRange(0, 1);
    m_fortschritt->setValue(0);
    m_fortschritt->setTextVisible(false);
    m_cmdBackup = ui::makeControl<ui::CommandButton>(this, QStringLiteral("cmdBackup"));
    m_cmdBackup->setText(QStringLiteral("Sicherung starten"));
    connect(m_cmdBackup, &QPushButton::clicked, this, [this] { cmdBackup_Click(); });
    auto* unten = new QHBoxLayout;
    unten->addWidget(m_fortschritt, 1);
    unten->addWidget(m_cmdBackup);

    m_statusBar1 = ui::makeControl<ui::StatusBar>(this, QStringLiteral("StatusBar1"));
    m_statusBar1->addPanel();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(unten);
    layout->addWidget(m_statusBar1);
}

// An empty language counts as German, like DE, D and 1031. The comparison is case-sensitive, so
// any other value, even "de", gives the English text.
QString SicherungsText(const Session& session, const QString& zeit)
{
    const QString& sprache = session.strSprache;
    const bool deutsch = sprache.isEmpty() || sprache == QLatin1String("DE") || sprache == QLatin1String("1031")
        || sprache == QLatin1String("D");
    return (deutsch ? QStringLiteral("Letzte Sicherung: ") : QStringLiteral("Last Backup: ")) + zeit;
}

void frmDatabaseBackup::statusZeigen()
{
    // Before the first backup there is no stored time, and the line ends after its label.
    m_statusBar1->setPanelText(1, SicherungsText(session(), m_settings->value(kZuletzt).value_or(QVariant()).toString()));
}

void frmDatabaseBackup::Aufruf()
{
    tools::Vorbereiten(*this, m_db, QStringLiteral("Fehler beim Öffnen der Datensicherung"));
    show();
    m_txtDB[0]->setText(modDatensicherung::Datenbankname(m_db.info()));
    services::modPflichtfelder::FelderSperren(true, { m_txtDB[0], m_chkCopyOnly });
    m_chkCopyOnly->setValue(1);
    const QString standard = QDir::toNativeSeparators(session().strProgrammPfad + QStringLiteral("/Backup"));
    // The stored folder takes precedence over Backup below the program path. It is stored only
    // after a successful backup, so a folder merely typed in is replaced at the next Aufruf.
    m_txtDB[1]->setText(m_settings->value(kOrdner).value_or(standard).toString());
    statusZeigen();
}

bool frmDatabaseBackup::cmdBackup_Click()
{
    Session& s = session();
    const QString ordner = m_txtDB[1]->text().trimmed();
    const QDateTime zeit = m_uhr();
    // Folder, time and connection data are taken before the thread starts, so the worker touches
    // neither widgets nor m_db.
    const db::ConnectionInfo info = m_db.info();
    QString datei;
    QString fehler;
    {
        // The block ends before any message box opens, so the busy cursor is gone by then.
        ui::BusyCursor busy;
        m_cmdBackup->setEnabled(false);
        m_fortschritt->setRange(0, 0); // running, length unknown
        // The backup runs beside the window, on a connection of its own; the window stays
        // responsive and shows that it is working.
        QEventLoop warten;
        // Capturing by reference is possible because the function does not leave this block before
        // the thread has ended.
        QThread* arbeit = QThread::create([&] {
            // An exception leaving the thread function would end the program, so its text is
            // carried over in fehler.
            try {
                datei = modDatensicherung::Sichern(info, ordner, zeit);
            } catch (const std::exception& e) {
                fehler = QString::fromUtf8(e.what());
            }
        });
        // Connected before start, so the end cannot be missed. The signal comes from the worker
        // thread and quit is queued for this one; even a backup that ends before exec is reached
        // still stops the loop.
        connect(arbeit, &QThread::finished, &warten, &QEventLoop::quit);
        arbeit->start();
        // Mouse and key events are held back until the loop ends, while painting goes on and the
        // progress bar keeps moving.
        warten.exec(QEventLoop::ExcludeUserInputEvents);
        // finished is emitted shortly before the thread is really over. wait closes that gap, so
        // that deleting the object is allowed and both strings can be read.
        arbeit->wait();
        delete arbeit;
        m_fortschritt->setRange(0, 1);
        // The bar ends full after success and empty after a failure.
        m_fortschritt->setValue(fehler.isEmpty() ? 1 : 0);
        m_cmdBackup->setEnabled(true);
    }
    try {
        if (!fehler.isEmpty()) {
            dialogs().message(services::modLogbuch::Meldung(s, m_db, 1701) + QStringLiteral("\n\n") + fehler,
                ui::Icon::Information, ui::kTitle);
            // Leaves before the settings are written, so the last successful backup stays on
            // record.
            return false;
        }
        m_letzteDatei = datei;
        services::modLogbuch::MeldungAnzeigen(s, m_db, dialogs(), 1700, ui::Icon::Information);
    } catch (const std::exception& e) {
        // Reached when a message could not be fetched or shown. The result of the backup is still
        // in fehler, so a finished backup is recorded below all the same.
        tools::Fehler(*this, m_db, QStringLiteral("cmdBackup_Click"), QStringLiteral("Fehler bei der Datensicherung"), e);
    }
    if (fehler.isEmpty()) {
        m_settings->setValue(kOrdner, ordner);
        // zeit was taken before the run, so this is the start of the backup, the same moment that
        // Sichern received.
        const QString zuletzt = zeit.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        m_settings->setValue(kZuletzt, zuletzt);
        m_settings->sync();
        statusZeigen();
        Q_EMIT Gesichert(zuletzt);
    }
    return fehler.isEmpty();
}

} // namespace tarvik::shell
