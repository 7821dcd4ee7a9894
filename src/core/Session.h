#pragma once

#include <QString>
#include <QVariantList>
#include <memory>

namespace tarvik::db {
class Database;
}

namespace tarvik {

// The global values of one running program: connection, start-up settings, the logged-in
// person, language and the results of the search and change-reason dialogs. Start-up creates
// the one Session and hands it to everything that needs it; the names are the system's own.
//
// Deliberately absent: the plain-text password (the log-in checks a hash and forgets the
// password; the program lock checks the hash the session kept, anmeldungPruefen) and the
// print-settings record (every print job gets its own settings record, so nothing carries over
// from the previous job).
class Session {
public:
    // The log-in of this session succeeded with a password verified against `kennwortHash` (the
    // person's Argon2id hash, never the password): the hash is kept, tied to the client company,
    // person, log-in number and log-in name as they are now, for the program lock. It lives in
    // memory with the session and nothing reads it out, so it reaches no log book, settings file
    // or window.
    void anmeldungMerken(const QString& kennwortHash);
    // Whether name and password are this session's own log-in: the name as the session has it and
    // the password against the hash kept at its log-in (anmeldungMerken), both with letter case
    // distinguished; no database is asked, so the answer does not change while the session lasts
    // (a password changed or a person locked meanwhile, a server that cannot be reached). False
    // when nothing was kept for the session's log-in as it is now.
    bool anmeldungPruefen(const QString& name, const QString& kennwort) const;

    // Connection and files
    std::shared_ptr<db::Database> objConnection; // the shared connection
    QString strConnectionString; // text every second connection is opened from
    QString strReportConnection; // line 3 of connect.udl: the report commands' connection
    qint32 lngCommandTimeout = 0; // 0: stored-procedure calls wait without limit
    qint32 lngCacheSize = 0;
    QString strFont;
    QString strFontSize;
    QString strCharset;
    QString strCountry;
    QString strPfadVerkauf;
    QString strPfadEinkauf;
    QString strPfadLager;
    QString strPfadDokumentation;
    QString strSetupPfad;
    QString strVersion;
    QString strProgrammPfad; // folder of the executable, without a trailing separator

    // The session
    qint32 lngMandant = 0;
    qint32 lngStandort = 0;
    qint32 lngPersonalID = 0;
    QString strAnwender;
    QString strComputer;
    qint32 lngLoginNr = 0;
    bool bolLoginOK = false;
    qint32 lngVorgabePersonalID = 0;
    qint32 lngVorgabeSpracheID = 0;
    bool bolKennwortSpeichern = false;
    QString strRemoteAnwender;
    QString strRemoteComputer;

    // Language and dialog results
    QString strSprache;
    QString strSpracheAlt;
    qint32 lngAenderungsgrundID = 0;
    bool bolAenderungsgrundAbfragen = false;
    QVariantList varSuchergebnis;

    // Printing and window state
    QString strDrucker;
    bool bolNavi = false;

private:
    // What the log-in was verified with (anmeldungMerken): the session's keys as they were then,
    // and the hash; an empty hash: nothing kept.
    struct Anmeldung {
        qint32 mandant = 0;
        qint32 personalId = 0;
        qint32 loginNr = 0;
        QString anwender;
        QString kennwortHash;
    };
    Anmeldung m_anmeldung;
};

} // namespace tarvik
