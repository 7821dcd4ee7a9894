/*
 * Runs the modal log-in from presets to a filled session. Aufruf calls Vorbereiten, which fills
 * the client box, copies the presets into the session and then selects rows from those session
 * values; each selection goes through the same change handlers as a choice by the user, client
 * first, then site, then persons. The OK handler checks the boxes and the password, takes a log-in
 * number, and only then writes the final values to the session and to Login.ini. The session
 * therefore carries presets before OK and the real log-in after it, and bolLoginOK tells the two
 * apart.
 */
#include "shell/login/frmLogin.h"

#include "core/ConnectionText.h"
#include "core/Session.h"
#include "db/Database.h"
#include "services/modAPI.h"
#include "services/modComboboxen.h"
#include "services/modLogbuch.h"
#include "services/modPflichtfelder.h"
#include "services/modUebersetzung.h"
#include "shell/login/modLogin.h"
#include "shell/menu/MenuKeys.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

namespace tarvik::shell {

namespace {

const QString kWindowName = QStringLiteral("frmLogin");
// Shared by retranslateUi, which puts it before the design texts, and by Vorbereiten, which looks
// for it in the translated ones; both have to use the same text.
const QString kRemotePrefix = QStringLiteral("RDP-");

QLabel* makeLabel(QWidget* parent, const QString& name)
{
    auto* label = ui::makeControl<QLabel>(parent, name);
    return label;
}

} // namespace

// Meant to run once per process: the password variable is gone afterwards, so a second call would
// return an empty environmentPassword.
LoginStart LoginStart::fromProcess(const QString& programFolder)
{
    LoginStart start;
    start.programFolder = programFolder;
    // mid(1) drops the program's own path. Joining with a blank mends a field that was split at
    // one: the arguments "1;2;3;Anna" and "Berg;;1" become "1;2;3;Anna Berg;;1" again, with the
    // user name whole.
    start.commandLine = QCoreApplication::arguments().mid(1).join(u' ');
    start.computerName = services::modUserComputerErmitteln::ComputerErmitteln();
    start.environmentPassword = qEnvironmentVariable("TARVIK_PASSWORD");
    // Read once; programs started from here (the database setup) do not inherit it.
    qunsetenv("TARVIK_PASSWORD");
    return start;
}

frmLogin::frmLogin(Session& session, db::Database& db, ui::Dialogs& dialogs, LoginStart start, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
    , m_db(db)
    , m_dialogs(dialogs)
    , m_start(std::move(start))
{
    setObjectName(kWindowName);
    // The controls must exist before retranslateUi, which writes to the labels and buttons without
    // testing the pointers.
    setupUi();
    retranslateUi();
}

frmLogin::~frmLogin() = default;

void frmLogin::setupUi()
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    m_lblMandant = makeLabel(this, QStringLiteral("lblMandant"));
    m_lblStandort = makeLabel(this, QStringLiteral("lblStandort"));
    m_lblPersonal = makeLabel(this, QStringLiteral("lblPersonal"));
    m_lblSprache = makeLabel(this, QStringLiteral("lblSprache"));
    m_lblPassword = makeLabel(this, QStringLiteral("lblPassword"));
    m_lblComputer = makeLabel(this, QStringLiteral("lblComputer"));

    m_cmbMandanten = ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbMandanten"));
    m_cmbStandorte = ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbStandorte"));
    m_cmbPersonalMenue = ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbPersonalMenue"));
    m_cmbSprache = ui::makeControl<ui::LookupCombo>(this, QStringLiteral("cmbSprache"));
    m_txtPassword = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtPassword"));
    m_txtPassword->lineEdit()->setEchoMode(QLineEdit::Password);
    m_txtComputer = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtComputer"));
    m_chkKennwort = ui::makeControl<ui::CheckBox>(this, QStringLiteral("chkKennwort"));
    m_cmdOK = ui::makeControl<ui::CommandButton>(this, QStringLiteral("cmdOK"));
    m_cmdCancel = ui::makeControl<ui::CommandButton>(this, QStringLiteral("cmdCancel"));
    m_cmdOK->setDefault(true);

    auto* grid = new QGridLayout;
    const std::pair<QLabel*, QWidget*> rows[] = {
        { m_lblMandant, m_cmbMandanten },
        { m_lblStandort, m_cmbStandorte },
        { m_lblPersonal, m_cmbPersonalMenue },
        { m_lblSprache, m_cmbSprache },
        { m_lblPassword, m_txtPassword },
        { m_lblComputer, m_txtComputer },
    };
    // The counter outlives the loop: after the six rows it stands at 6, which puts the check box
    // in the row below them, under the controls.
    int r = 0;
    for (const auto& [label, control] : rows) {
        label->setBuddy(control);
        control->setMinimumWidth(260);
        grid->addWidget(label, r, 0);
        grid->addWidget(control, r, 1);
        ++r;
    }
    grid->addWidget(m_chkKennwort, r, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    // The layout keeps the window at its size hint, so it grows or shrinks with the translated
    // captions although the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(m_cmbMandanten, m_cmbStandorte);
    setTabOrder(m_cmbStandorte, m_cmbPersonalMenue);
    setTabOrder(m_cmbPersonalMenue, m_cmbSprache);
    setTabOrder(m_cmbSprache, m_txtPassword);
    setTabOrder(m_txtPassword, m_txtComputer);
    setTabOrder(m_txtComputer, m_chkKennwort);
    setTabOrder(m_chkKennwort, m_cmdOK);
    setTabOrder(m_cmdOK, m_cmdCancel);

    // These handlers also run when code selects a row, and the presets depend on that: setting the
    // client in Vorbereiten is what loads the sites, languages and persons.
    connect(m_cmbMandanten, &ui::LookupCombo::listIndexChanged, this, [this] { MandantWechseln(); });
    connect(m_cmbStandorte, &ui::LookupCombo::listIndexChanged, this, [this] { StandortWechseln(); });
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // Goes through the override of reject, as do Escape and the window's close button, so each of
    // these ways out empties the password box and resets the flags.
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Called twice on a remote start: from the constructor, while m_remote is still false, and from
// applyCommandLinePresets, when the prefix is wanted. It overwrites translated captions, so it has
// to run before FormularUebersetzen.
void frmLogin::retranslateUi()
{
    setWindowTitle(QStringLiteral("Login"));
    m_lblMandant->setText(QStringLiteral("Client:"));
    m_lblStandort->setText(QStringLiteral("Location:"));
    m_lblPersonal->setText(m_remote ? kRemotePrefix + QStringLiteral("Personal:") : QStringLiteral("Personal:"));
    m_lblSprache->setText(QStringLiteral("Language:"));
    m_lblPassword->setText(QStringLiteral("Password:"));
    m_lblComputer->setText(m_remote ? kRemotePrefix + QStringLiteral("Computer:") : QStringLiteral("Computer:"));
    m_chkKennwort->setText(QStringLiteral("Password save"));
    m_cmdOK->setText(QStringLiteral("OK"));
    m_cmdCancel->setText(QStringLiteral("Cancel"));
}

QString frmLogin::loginIniPath() const
{
    return login::loginIniPath(m_start.programFolder);
}

// The result is m_bolLoginOK and not the return value of exec; cmdOK_Click sets the flag just
// before it accepts.
bool frmLogin::Aufruf()
{
    Vorbereiten();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // width() and height() are used for centring, so the size must be settled first. With an
        // available area of 1920 by 1040 at the origin and a window of 400 by 300, the centre
        // (959, 519) gives the position (759, 369).
        adjustSize();
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    exec();
    return m_bolLoginOK;
}

// The order matters. The client list is filled before a client can be selected, readPresets sets
// m_remote before it is tested, and the translation comes last because the presets may change
// strSprache.
void frmLogin::Vorbereiten()
{
    // Both flags are reset first, so a window prepared a second time does not report the success
    // of the earlier log-in.
    m_bolLoginOK = false;
    m_session.bolLoginOK = false;
    hide();
    setWindowTitle(QStringLiteral("Login"));
    services::modComboboxen::ComboboxFuellen(m_session, m_db, m_dialogs, *this, QStringLiteral("Mandanten"),
        QStringLiteral("zrp_Mandanten"), QStringLiteral("0"), true);
    readPresets();
    if (m_remote)
        applyCommandLinePresets();
    else
        applyRememberedPresets();
    // The computer's name is the system's; it cannot be typed over.
    services::modPflichtfelder::FelderSperren(true, { m_txtComputer });
    services::modSprache::FormularUebersetzen(m_session, m_db, *this, m_session.strSprache);
    // the caption in the language the labels were given
    setWindowTitle(
        services::modSprache::DeutscheTexte(m_session.strSprache) ? QStringLiteral("Anmeldung") : QStringLiteral("Login"));
    // The test for the prefix keeps it from being doubled when a label still has the text that
    // retranslateUi gave it.
    if (m_remote) {
        // The translated captions keep the mark of a remote log-in.
        for (QLabel* label : { m_lblPersonal, m_lblComputer })
            if (!label->text().startsWith(kRemotePrefix))
                label->setText(kRemotePrefix + label->text());
    }
}

// Fills the session and the simple boxes but selects no rows; that is left to the two apply
// methods. On a command-line start Login.ini is not read, and a field that could not be read
// leaves the session value as it was.
void frmLogin::readPresets()
{
    const login::CommandLine commandLine = login::CommandLine::parse(m_start.commandLine);
    const QString iniPath = loginIniPath();
    m_remote = commandLine.given;

    if (!commandLine.given) {
        // The remembered log-in, or nothing at all on a first start.
        if (QFileInfo(iniPath).isFile()) {
            // A file that exists but cannot be read sets the presets to 0 and false, whereas a
            // file that does not exist leaves the session values untouched.
            const login::LoginIni ini = login::LoginIni::read(iniPath).value_or(login::LoginIni {});
            m_session.lngMandant = ini.mandant;
            m_session.lngStandort = ini.standort;
            m_session.lngVorgabePersonalID = ini.personalId;
            m_session.lngVorgabeSpracheID = ini.spracheId;
            m_session.bolKennwortSpeichern = ini.save;
            m_chkKennwort->setValue(ini.save ? 1 : 0);
        }
        m_txtComputer->setText(m_start.computerName);
        return;
    }

    if (commandLine.mandant)
        m_session.lngMandant = *commandLine.mandant;
    if (commandLine.standort)
        m_session.lngStandort = *commandLine.standort;
    if (commandLine.personalId)
        m_session.lngVorgabePersonalID = *commandLine.personalId;
    // strAnwender is only a preset here: MandantWechseln shows it in the person box when no person
    // id is given, and a successful log-in replaces it with the login name from the password
    // check. strRemoteAnwender is not changed by the log-in.
    if (commandLine.anwender) {
        m_session.strAnwender = *commandLine.anwender;
        m_session.strRemoteAnwender = *commandLine.anwender;
    }
    if (commandLine.spracheId)
        m_session.lngVorgabeSpracheID = *commandLine.spracheId;
    if (commandLine.sprache)
        m_session.strSprache = *commandLine.sprache;
    if (commandLine.computer)
        m_session.strRemoteComputer = *commandLine.computer;
    m_chkKennwort->setValue(1);
    // The password moves from the start data into the box and its copy is cleared, so preparing
    // the window again shows an empty password box.
    m_txtPassword->setText(m_start.environmentPassword);
    m_start.environmentPassword.clear();
    m_txtComputer->setText(m_session.strRemoteComputer.isEmpty() ? m_start.computerName : m_session.strRemoteComputer);
    // Reported last, after the readable fields have been stored, so the log-in goes on with
    // whatever presets there are.
    if (!commandLine.complete())
        showPresetFailure(commandLine);
}

// The log-in record, the log book and the session take the name from here and not from the text
// box; readPresets fills that box by the same rule.
QString frmLogin::computer() const
{
    // a start from a remote session names the computer in its eighth field; otherwise, and when
    // that field is missing, it is the system's name
    return m_remote && !m_session.strRemoteComputer.isEmpty() ? m_session.strRemoteComputer : m_start.computerName;
}

// The connection string goes through withoutPassword because the whole text is shown on the
// screen.
void frmLogin::showPresetFailure(const login::CommandLine& commandLine)
{
    const QStringList lines = {
        QStringLiteral("Minimum one of information to connect the database failed!"),
        QStringLiteral("Please contact the System-Administrator!"),
        QStringLiteral("Error in File: ") + m_session.strSetupPfad,
        QStringLiteral("Error description: ") + commandLine.failureDescription,
        QStringLiteral("Error number: ") + QString::number(commandLine.failureNumber),
        withoutPassword(m_session.strConnectionString),
    };
    m_dialogs.message(lines.join(u'\n'), ui::Icon::Critical, ui::kTitle);
}

// The client has to be set before the site, because its change handler refills the site list and
// would undo an earlier choice. An id of 0 means that no person was preset; the box then keeps the
// user name that MandantWechseln put there.
void frmLogin::applyCommandLinePresets()
{
    m_cmbMandanten->setValue(m_session.lngMandant);
    m_cmbStandorte->setValue(m_session.lngStandort);
    if (m_session.lngVorgabePersonalID != 0)
        m_cmbPersonalMenue->setValue(m_session.lngVorgabePersonalID);
    retranslateUi(); // "RDP-" before the person and computer labels
    services::modPflichtfelder::FelderSperren(true, { m_cmbMandanten, m_cmbStandorte });
}

void frmLogin::applyRememberedPresets()
{
    // The first row is the fallback: it stays selected when the remembered client is no longer in
    // the list.
    if (m_cmbMandanten->rowCount() > 0)
        m_cmbMandanten->setListIndex(0);
    for (int r = 0; r < m_cmbMandanten->rowCount(); ++r) {
        // Cells are text, so the id is compared as text: 7 matches the cell "7" but not "07".
        if (m_cmbMandanten->cell(r, 1) == QString::number(m_session.lngMandant)) {
            m_cmbMandanten->setListIndex(r);
            break;
        }
    }
    // Can only be asked after a client has been selected, since that is what fills the language
    // box. An empty code leaves the session's language as it was.
    const QString code = chosenLanguageCode();
    if (!code.isEmpty())
        m_session.strSprache = code;
}

QString frmLogin::mandantText() const
{
    return m_cmbMandanten->value();
}

// Refills everything that depends on the client and then puts the session's presets back, so the
// same presets are tried again after each change of client.
void frmLogin::MandantWechseln()
{
    if (!m_cmbMandanten->hasValue()) {
        m_cmbPersonalMenue->setEnabled(false);
        return;
    }
    m_cmbPersonalMenue->setEnabled(true);
    const QString mandant = mandantText();

    // Each step runs whatever the one before did: a client without sites still gets its
    // languages and its persons.
    services::modComboboxen::ComboboxNeuFuellen(
        m_session, m_db, m_dialogs, *this, QStringLiteral("Standorte"), QStringLiteral("zrp_Standorte"), mandant, true);
    services::modComboboxen::ComboboxNeuFuellen(
        m_session, m_db, m_dialogs, *this, QStringLiteral("Sprache"), QStringLiteral("zrp_Sprache"), mandant, true);
    // Removes the former client's persons; if no site ends up selected, StandortWechseln returns
    // early and the list stays empty.
    m_cmbPersonalMenue->clear();
    m_cmbStandorte->setValue(m_session.lngStandort); // the site change fills the persons
    // Must follow the site, since the person's row is there only once the list has been filled.
    // Without an id the name is set as plain text, which choosePersonByLoginName tries to match to
    // a row when OK is pressed.
    if (m_session.lngVorgabePersonalID != 0)
        m_cmbPersonalMenue->setValue(m_session.lngVorgabePersonalID);
    else {
        m_cmbPersonalMenue->setText(m_session.strAnwender);
        m_session.bolKennwortSpeichern = true;
    }

    if (m_session.lngVorgabeSpracheID != 0) {
        m_cmbSprache->setValue(m_session.lngVorgabeSpracheID);
    } else {
        // The start language: its row when the client has one, otherwise its code as text.
        int found = -1;
        // Stops at the first row whose code in column 3 equals the session's language. Without
        // such a row the code stays as text, and chosenLanguageCode accepts it if it is a language
        // code.
        for (int r = 0; r < m_cmbSprache->rowCount() && found < 0; ++r)
            if (m_cmbSprache->cell(r, 3) == m_session.strSprache)
                found = r;
        if (found >= 0)
            m_cmbSprache->setListIndex(found);
        else
            m_cmbSprache->setText(m_session.strSprache);
    }
}

// The query gets the client and not the site, so the choice of a site decides when the persons are
// loaded but is not passed on to select them.
void frmLogin::StandortWechseln()
{
    if (!m_cmbStandorte->hasValue())
        return;
    try {
        services::modComboFoxen2::ComboboxNeuFuellen(m_session, m_db, *this, QStringLiteral("cmbPersonalMenue"),
            QStringLiteral("zrp_PersonalstammMenue"), mandantText(), true, QStringLiteral("Stammdaten"), m_session.strSprache);
    } catch (const std::exception&) {
        // The person list stays empty; the mandatory check names it.
    }
}

// Lets a log-in go ahead without a chosen row as long as the text is a language code. Other text
// gives an empty result, which makes cmdOK_Click blank the box.
QString frmLogin::chosenLanguageCode() const
{
    if (m_cmbSprache->hasValue())
        return m_cmbSprache->currentCell(u"SprachKuerzel");
    const QString typed = m_cmbSprache->text().trimmed();
    return MenuKeys::isLanguageCode(typed) ? typed : QString();
}

// Compares the exact text with column 3, so "anna" does not find "Anna". Without a match the box
// keeps its text and no row is chosen, and cmdOK_Click later refuses the log-in.
void frmLogin::choosePersonByLoginName()
{
    if (m_cmbPersonalMenue->hasValue())
        return;
    const QString typed = m_cmbPersonalMenue->text();
    if (typed.isEmpty())
        return;
    for (int r = 0; r < m_cmbPersonalMenue->rowCount(); ++r) {
        if (m_cmbPersonalMenue->cell(r, 3) == typed) {
            m_cmbPersonalMenue->setListIndex(r);
            return;
        }
    }
}

void frmLogin::cmdOK_Click()
{
    // Comes before the checks, so that a typed or preset name counts as a chosen person.
    choosePersonByLoginName();
    // A text that names no row of the list is no choice.
    for (ui::LookupCombo* box : { m_cmbMandanten, m_cmbStandorte })
        if (!box->hasValue() && !box->text().isEmpty())
            box->setText(QString());
    if (!m_cmbSprache->hasValue() && chosenLanguageCode().isEmpty() && !m_cmbSprache->text().isEmpty())
        m_cmbSprache->setText(QString());

    const QList<QWidget*> mandatory
        = { m_cmbMandanten, m_cmbStandorte, m_cmbPersonalMenue, m_cmbSprache, m_txtPassword, m_txtComputer };
    // A true result ends the attempt here; the password box has not been emptied yet, so the user
    // can fill in the rest and press OK again.
    if (services::modPflichtfelder::PflichtfelderPruefen(m_session, m_db, m_dialogs, mandatory))
        return;

    // The password is read once and the box emptied at once, whatever the check says.
    QString kennwort = m_txtPassword->text();
    m_txtPassword->setText(QString());
    // An unknown person and a wrong password get the same message, so the answer does not tell
    // which of the two was wrong.
    const auto refuse = [this] {
        services::modLogbuch::MeldungAnzeigen(m_session, m_db, m_dialogs, 1500, ui::Icon::Critical);
        m_txtPassword->setFocus();
    };
    // For the two failures that end the log-in, the password check and the taking of the number.
    // The later release step writes its own entry, with another text and another flag.
    const auto report = [this](const std::exception& e, const QString& anwender) {
        const auto fehler = services::modLogbuch::Fehler::aus(e);
        services::modLogbuch::LogbuchSchreiben(m_session, m_db, m_dialogs, computer(), QDateTime::currentDateTime(),
            QStringLiteral("cmdOK_Click aus: frmLogin"), QStringLiteral("Fehler beim Anmelden"), fehler.nummer,
            fehler.beschreibung, anwender, true, 0);
    };

    if (!m_cmbPersonalMenue->hasValue()) {
        kennwort.fill(u'\0');
        refuse();
        return;
    }
    const qint32 mandant = m_cmbMandanten->value().toInt();
    const qint32 standort = m_cmbStandorte->value().toInt();
    const qint32 personalId = m_cmbPersonalMenue->value().toInt();

    // The check has three outcomes: an exception means that it could not be carried out and is
    // logged, an empty result means refusal, and a value brings the login name and the hash used
    // below.
    std::optional<modLogin::Anmeldedaten> geprueft;
    try {
        geprueft = modLogin::KennwortGeprueft(m_db, mandant, personalId, kennwort);
    } catch (const std::exception& e) {
        kennwort.fill(u'\0');
        report(e, m_cmbPersonalMenue->currentCell(u"LoginName"));
        return;
    }
    kennwort.fill(u'\0');
    kennwort.clear();
    if (!geprueft) {
        refuse();
        return;
    }
    const std::optional<QString> loginName = geprueft->loginName;

    const QString sprache = chosenLanguageCode();
    qint32 loginNr = 0;
    try {
        // Runs only after the password has been accepted. If it throws, the method returns with
        // the window still open and none of the final session values set.
        loginNr = modLogin::Anmelden(m_db, mandant, personalId, computer());
    } catch (const std::exception& e) {
        report(e, *loginName);
        return;
    }
    // What programs that have ended left open for editing is free again. A failure here keeps
    // nobody from working: it goes to the log book, and the control lists can free them.
    try {
        // Needs the number that Anmelden has just returned, so it cannot be moved ahead of it.
        modLogin::BearbeitungenFreigeben(m_db, mandant, loginNr);
    } catch (const std::exception& e) {
        const auto fehler = services::modLogbuch::Fehler::aus(e);
        services::modLogbuch::LogbuchSchreiben(m_session, m_db, m_dialogs, computer(), QDateTime::currentDateTime(),
            QStringLiteral("cmdOK_Click aus: frmLogin"), QStringLiteral("Fehler beim Freigeben der Belegbearbeitungen"),
            fehler.nummer, fehler.beschreibung, *loginName, false, 0);
    }

    // Every failed attempt has returned before this block, so these values are set together or not
    // at all. They replace the presets of the same name.
    m_session.lngMandant = mandant;
    m_session.lngStandort = standort;
    m_session.lngPersonalID = personalId;
    m_session.strAnwender = *loginName;
    m_session.strSprache = sprache;
    m_session.strComputer = computer();
    m_session.lngLoginNr = loginNr;
    // The typed password has already been wiped at this point; what is passed on is the hash that
    // the check returned.
    m_session.anmeldungMerken(geprueft->kennwortHash);

    // A failed write only brings a warning, since the log-in itself has already been taken. The
    // message uses the language just chosen: German for "DE", English for any other code.
    if (!SchreibeLogin())
        m_dialogs.message(
            (sprache == QLatin1String("DE") ? QStringLiteral("Die Anmeldung konnte nicht für den nächsten Start "
                                                             "gespeichert werden. Die Datei ist nicht beschreibbar:\n")
                                            : QStringLiteral("The log-in could not be remembered for the next "
                                                             "start. The file cannot be written:\n"))
                + QDir::toNativeSeparators(loginIniPath()),
            ui::Icon::Warning);

    // Set before accept, because Aufruf reads the flag as soon as exec returns.
    m_bolLoginOK = true;
    m_session.bolLoginOK = true;
    accept();
}

// Reads the boxes and not the session, so it needs the choices still in place. A language that was
// only typed as a code has no numeric id and is written as 0; at the next start MandantWechseln
// then looks for the session's language code instead.
bool frmLogin::SchreibeLogin()
{
    login::LoginIni ini;
    ini.mandant = m_cmbMandanten->value().toInt();
    ini.standort = m_cmbStandorte->value().toInt();
    ini.personalId = m_cmbPersonalMenue->value().toInt();
    ini.spracheId = m_cmbSprache->value().toInt();
    ini.save = m_chkKennwort->value() != 0;
    return ini.write(loginIniPath());
}

// The flags are cleared before the base class ends exec, so Aufruf returns false.
void frmLogin::reject()
{
    m_txtPassword->setText(QString());
    m_bolLoginOK = false;
    m_session.bolLoginOK = false;
    QDialog::reject();
}

} // namespace tarvik::shell
