/*
 * Asks for a document's password in a modal window and reports whether the right one was typed.
 * Abfrage hands out a function that takes a hash; a call of it builds a window and runs Aufruf,
 * which prepares, shows and clears up. The button and Enter both end in cmdSearch_Click, which
 * lets Passwortversuche judge the text and turns its verdict into bolPWD and the closing of the
 * window. Vorbereiten has to run first: without the counter it creates, a click does nothing.
 */
#include "shell/documents/frmPasswort.h"

#include "core/Session.h"
#include "services/modFensterdarstellung.h"
#include "services/modUebersetzung.h"
#include "ui/Buttons.h"
#include "ui/Controls.h"
#include "ui/TextBox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tarvik::shell {

frmPasswort::frmPasswort(Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent)
    , m_session(session)
    , m_db(db)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmPasswort"));
    setWindowTitle(QStringLiteral("Kennwort"));
    setModal(true);

    auto* label = ui::makeControl<QLabel>(this, QStringLiteral("lblPWD"));
    label->setText(QStringLiteral("Kennwort des Dokuments:"));
    m_txtPWD = ui::makeControl<ui::TextBox>(this, QStringLiteral("txtPWD"));
    m_txtPWD->lineEdit()->setEchoMode(QLineEdit::Password);
    m_cmdSearch = ui::makeControl<ui::CommandButton>(this, QStringLiteral("cmdSearch"));
    m_cmdSearch->setText(QStringLiteral("OK"));
    // Enter is handled by the box itself; the button must not answer it a second time.
    m_cmdSearch->setAutoDefault(false);
    m_cmdSearch->setDefault(false);

    auto* row = new QHBoxLayout;
    row->addWidget(m_txtPWD, 1);
    row->addWidget(m_cmdSearch);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(row);
    setMinimumWidth(320);

    connect(m_cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(m_txtPWD, &ui::TextBase::keyDown, this, [this](int keyCode, int) {
        if (keyCode == 13)
            cmdSearch_Click();
    });
}

frmPasswort::~frmPasswort() = default;

void frmPasswort::Vorbereiten(const QString& hash)
{
    // A new counter for this hash, so the tries start at 0 again. bolPWD is cleared with it, or a
    // window closed without a right password could return an earlier true.
    m_versuche = std::make_unique<modDokumentenManagement::Passwortversuche>(m_session, m_db, m_dialogs, hash);
    bolPWD = false;
    m_txtPWD->setText(QString());
    try {
        setWindowTitle(services::modSprache::FormularTitel(m_session, m_db, objectName()));
    } catch (const std::exception&) {
        // the design caption stays
    }
    services::modSprache::FormularUebersetzen(m_session, m_db, *this, m_session.strSprache);
    // Qt keeps override cursors on a stack and one restore takes off one of them, so the loop runs
    // until none is left over the password box.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    m_txtPWD->setFocus();
}

bool frmPasswort::Aufruf(const QString& hash)
{
    Vorbereiten(hash);
    exec();
    // Drops the hash and its tries; bolPWD is a member of its own and outlives them.
    m_versuche.reset();
    return bolPWD;
}

void frmPasswort::cmdSearch_Click()
{
    if (!m_versuche)
        return;
    QString getippt = m_txtPWD->text();
    // Emptied before the check, because pruefen shows a message after a wrong password and the box
    // is then already blank for the next try.
    m_txtPWD->setText(QString());
    const auto ergebnis = m_versuche->pruefen(getippt);
    getippt.fill(u'\0');
    switch (ergebnis) {
    case modDokumentenManagement::Passwortversuche::Ergebnis::Richtig:
        bolPWD = true;
        accept();
        break;
    case modDokumentenManagement::Passwortversuche::Ergebnis::ZuOft:
        bolPWD = false;
        reject();
        break;
    case modDokumentenManagement::Passwortversuche::Ergebnis::Falsch:
        m_txtPWD->setFocus();
        break;
    }
}

modDokumentenManagement::PasswortAbfrage frmPasswort::Abfrage(
    Session& session, db::Database& db, ui::Dialogs& dialogs, QWidget* parent)
{
    // Session, database and dialogs are captured by reference and must outlive the returned
    // function.
    return [&session, &db, &dialogs, parent](const QString& hash) {
        frmPasswort window(session, db, dialogs, parent);
        return window.Aufruf(hash);
    };
}

} // namespace tarvik::shell
