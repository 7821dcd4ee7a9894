#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>

namespace tarvik {
class Session;
}

namespace tarvik::shell {

// The contact mail to the support address: SMTP through libcurl with STARTTLS required (the
// mail is never sent unencrypted), signed in with the configured account.
//
// The mail settings are kept in Initialisierung/Mail.ini beside the executable, section [Mail]:
// Server, Port (default 587), Konto (account: log-in name and sender address), Kennwort (the
// account's password, encrypted with the installation's key, modVerschluesseln), Support (the
// recipient) and optionally Zertifikate (a file of CA certificates to trust besides the
// system's). The password is never shown or logged.
namespace modEmail {

struct Einstellungen {
    QString server;
    int port = 587;
    QString konto;
    QString kennwort; // in clear, only in memory
    QString support;
    QString zertifikate;

    // Server, account, password and support address are all there.
    bool vollstaendig() const;
};

// Where the settings are kept, and reading them (missing values stay empty). A password the key
// cannot read throws modVerschluesseln::SchluesselFehler.
QString EinstellungsDatei(const Session& s);
Einstellungen EinstellungenLesen(const Session& s);

// Stores the account's password, encrypted with the installation's key (modVerschluesseln), in
// Mail.ini (the file and its section are created when missing); the other values stay. Throws
// std::runtime_error when the file cannot be written, SchluesselFehler without the key.
void KennwortSpeichern(const Session& s, const QString& kennwort);

// What the person typed in the window.
struct Nachricht {
    QString firma; // box 0: the sender's display name
    QString ansprechperson; // box 1: with box 4 the Reply-To
    QString betreff; // box 2
    QString text; // box 3
    QString email; // box 4
    QString anhang; // box 5: a file, or empty
    bool zip = false; // pack the attachment into a ZIP archive
};

// Attachments of these kinds are refused: programs, scripts, Word and Excel files, known by the
// file's extension (the part of its name after the last dot), without regard to case (".EXE"
// is refused as ".exe" is). Folders on the way and names without an extension are no kind.
bool AnhangGesperrt(const QString& pfad);

// A plausible e-mail address (one "@", no blanks, no characters that end an address).
bool GueltigeAdresse(const QString& adresse);

// The information block after the message: user, computer, date, version and the sender's
// address, lines joined by CR LF.
QString Informationsblock(const Session& s, const QString& email, const QDateTime& zeit);

// A header value as it may be written: CR and LF become blanks (typed text cannot start a
// header of its own), and text beyond printable ASCII becomes RFC 2047 encoded words.
QByteArray Kopfwert(const QString& text);
// A name with an address: "=?UTF-8?B?...?= <adresse>" (the name always encoded, so no
// character of it can act as address syntax).
QByteArray NameUndAdresse(const QString& name, const QString& adresse);

// The whole message (RFC 5322, MIME): From the account with box 0 as display name, To the
// support address, Reply-To box 1 with box 4, the subject, the text (or "Ihre Info ZRP Tarvik
// .QEL" when empty) with the information block, and the attachment (zipped on request).
// Throws std::runtime_error when the attachment cannot be read or packed.
QByteArray MailText(const Session& s, const Einstellungen& e, const Nachricht& n, const QDateTime& zeit);

// Packs one file's bytes as a ZIP archive holding it under `name`. Throws std::runtime_error.
QByteArray Zippen(const QString& name, const QByteArray& inhalt);

struct Ergebnis {
    bool gesendet = false;
    bool verbindungFehlgeschlagen = false; // the server could not be reached or TLS failed
    QString fehler; // the mail library's text
};

// Sends the message through the server (STARTTLS required, the server's certificate checked).
Ergebnis Senden(const Einstellungen& e, const QByteArray& mail);

// The web search: "<host>/search?q=" and the text percent-encoded. The host is the setting
// "Websuche" of the section [Programm] in Initialisierung/Tarvik.ini (default
// https://www.google.com).
QString SuchDienst(const Session& s);
QUrl SuchAdresse(const QString& host, const QString& text);

} // namespace modEmail
} // namespace tarvik::shell
