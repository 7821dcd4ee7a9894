/*
 * Keeps a modal dialog open until the session accepts the user name and password. An attempt runs
 * through cmdEntsperren_Click: success sets m_unlocked and ends the dialog, failure raises
 * m_failures, disables the input and starts the timer m_wait, whose timeout enables it again.
 * closeEvent and reject both ask m_unlocked, so it must be set before the dialog may close.
 */
#include "shell/mainwindow/frmProgrammSperren.h"

#include "core/Session.h"
#include "services/modFensterdarstellung.h"
#include "services/modLogbuch.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/Dialogs.h"
#include "ui/TextBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace tarvik::shell {

frmProgrammSperren::frmProgrammSperren(Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_session(session)
    , m_db(db)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmProgrammSperren"));
    setWindowTitle(QStringLiteral("Programm gesperrt"));
    setWindowModality(Qt::ApplicationModal);

    // The texts are fixed: the lock is not translated.
    m_lblUeberschrift = ui::makeControl<QLabel>(this, QStringLiteral("lblUeberschrift"));
    m_lblUeberschrift->setText(
        QStringLiteral("Um das Programm wieder zu entsperren, müssen Sie den Benutzernamen und das Kennwort eingeben."));
    m_lblUeberschrift->setWordWrap(true);
    m_txtUsername = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtUsername"));
    m_txtPasswort = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtPasswort"));
    m_txtPasswort->lineEdit()->setEchoMode(QLineEdit::Password);
    m_cmdEntsperren = ui::makeControl<ui::CommandButton>(this, QStringLiteral("cmdEntsperren"));
    m_cmdEntsperren->setText(QStringLiteral("Entsperren"));
    m_cmdEntsperren->setDefault(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Benutzername:"), m_txtUsername);
    form->addRow(QStringLiteral("Kennwort:"), m_txtPasswort);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cmdEntsperren);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lblUeberschrift);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(420);

    // Runs once per failed attempt. The boxes are enabled before the focus is set, because a
    // disabled widget cannot take it.
    m_wait = new QTimer(this);
    m_wait->setSingleShot(true);
    connect(m_wait, &QTimer::timeout, this, [this] {
        setInputEnabled(true);
        m_txtPasswort->setFocus();
    });
    connect(m_cmdEntsperren, &QPushButton::clicked, this, [this] { cmdEntsperren_Click(); });

    // Load: the default pointer, the program's look, the user name of the session.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    services::modFensterdarstellung::SteuerelementeGestalten(m_session, *this);
    m_txtUsername->setText(m_session.strAnwender);
}

void frmProgrammSperren::Aufruf()
{
    // The user name is already filled in, so typing can start with the password.
    m_txtPasswort->setFocus();
    exec();
}

// Doubles the base for each failure after the first and cuts the result at kMaxWartezeitMs. With a
// base of 1000, five failures give 16000; six give 32000, cut to 30000. The loop stops once the
// limit is reached, so a high count cannot overflow.
int frmProgrammSperren::Wartezeit(int fehlversuche, int basisMs)
{
    if (fehlversuche <= 0)
        return 0;
    qint64 ms = basisMs;
    for (int i = 1; i < fehlversuche && ms < kMaxWartezeitMs; ++i)
        ms *= 2;
    return int(qMin<qint64>(ms, kMaxWartezeitMs));
}

bool frmProgrammSperren::isWaiting() const
{
    return m_wait->isActive();
}

void frmProgrammSperren::setInputEnabled(bool enabled)
{
    m_txtPasswort->setEnabled(enabled);
    m_txtUsername->setEnabled(enabled);
    m_cmdEntsperren->setEnabled(enabled);
}

void frmProgrammSperren::cmdEntsperren_Click()
{
    // A call during the wait is dropped without counting as an attempt; disabling the button alone
    // would not stop a direct call.
    if (m_unlocked || isWaiting())
        return;
    // The box is emptied before the check, so the password is gone from it however the check ends.
    QString kennwort = m_txtPasswort->text();
    m_txtPasswort->setText(QString());
    bool ok = false;
    try {
        ok = m_session.anmeldungPruefen(m_txtUsername->text(), kennwort);
    } catch (const std::exception& e) {
        // An exception leaves ok false: after the log entry the attempt goes on as a failed one,
        // with the same message and wait as a wrong password.
        const auto fehler = services::modLogbuch::Fehler::aus(e);
        services::modLogbuch::LogbuchSchreiben(m_session, m_db, m_dialogs, m_session.strComputer, QDateTime::currentDateTime(),
            QStringLiteral("cmdEntsperren_Click aus: frmProgrammSperren"), QStringLiteral("Fehler beim Entsperren"),
            fehler.nummer, fehler.beschreibung, m_session.strAnwender, true, 0);
    }
    kennwort.fill(u'\0');
    kennwort.clear();
    if (ok) {
        m_unlocked = true;
        m_failures = 0;
        accept();
        return;
    }
    // Counted before the wait is worked out, since Wartezeit gives 0 for a count of 0 and the base
    // for 1.
    ++m_failures;
    m_dialogs.message(QStringLiteral("Benutzername und Kennwort ungültig!"), ui::Icon::Critical, ui::kTitle);
    setInputEnabled(false);
    // Started after message() has returned, so the time spent there is not taken off the wait.
    m_wait->start(Wartezeit(m_failures, m_basisMs));
}

void frmProgrammSperren::closeEvent(QCloseEvent* event)
{
    // An ignored close event leaves the dialog open, and with it the modal lock.
    if (m_unlocked)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void frmProgrammSperren::reject()
{
    // Escape and every other way of closing without the password keep the program locked.
    if (m_unlocked)
        QDialog::reject();
}

} // namespace tarvik::shell
