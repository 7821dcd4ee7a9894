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
// password; the program lock checks the hash again) and the print-settings record (every
// print job gets its own settings record, so nothing carries over from the previous job).
class Session {
public:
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
};

} // namespace tarvik
