#include "services/modLogbuch.h"

#include "core/ConnectionText.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "services/modTextkonvertierung.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

namespace tarvik::services::modLogbuch {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// Error numbers of failures that do not come from the database.
constexpr qint32 kTypeMismatch = 13;
constexpr qint32 kInvalidArgument = 5;

// The line before the database's own words when the log book could not keep them, and what a
// person does about a database file opened for reading only.
constexpr qint32 kMeldungDatenbankMeldet = 1730;
constexpr qint32 kMeldungNurLesen = 1731;

// SQLite refused a write because it holds the file for reading only (SQLITE_READONLY and its
// extended codes): the file or its folder could not be opened for writing when the connection
// was made, and the connection stays so until it is made again without the stale "-shm" file.
bool sqliteNurLesen(const db::Database& db, const db::DbError& e)
{
    if (db.engine() != db::Engine::SQLite)
        return false;
    bool zahl = false;
    const int code = e.nativeCode().toInt(&zahl);
    return (zahl && (code & 0xff) == 8) || e.description().contains(QLatin1String("readonly database"));
}
} // namespace

QString Meldung(const Session& session, db::Database& db, qint32 nummer)
{
    const db::RowSet rs = db.call(QStringLiteral("zrp_Meldung"), { { QStringLiteral("@Nummer"), nummer } });
    if (rs.isEmpty()) {
        return QStringLiteral("No Data information for this Number: ") + QString::number(nummer) + kCrLf
            + QStringLiteral("Please contact the administrator.");
    }
    const db::Row row = rs.first();
    // A language without a column of its own (or none chosen yet) reads the English text; an
    // error here would end the program in the middle of reporting something else.
    const QString language
        = row.has(session.strSprache) ? modSprache::FeldText(session, row.value(session.strSprache)) : QString();
    const QString english = modSprache::FeldText(session, row.value(QStringLiteral("GB")));
    return language.isEmpty() ? english : language;
}

void MeldungAnzeigen(const Session& session, db::Database& db, ui::Dialogs& dialogs, qint32 nummer, ui::Icon icon)
{
    dialogs.message(Meldung(session, db, nummer), icon, ui::kTitle);
}

Fehler Fehler::aus(const std::exception& e)
{
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&e))
        return { dbError->oldNumber(), dbError->description() };
    if (const auto* conversion = dynamic_cast<const ConversionError*>(&e))
        return { kTypeMismatch, conversion->description() };
    if (dynamic_cast<const std::invalid_argument*>(&e))
        return { kInvalidArgument, QString::fromStdString(e.what()) };
    return { db::DbError::OtherNumber, QString::fromStdString(e.what()) };
}

QString Fehlermeldungstext(const QString& meldung13, const QString& anwender, const QString& computer, const QDateTime& datum,
    const QString& funktion, qint32 errNummer, const QString& errDescription)
{
    const QString lines[] = {
        meldung13,
        QStringLiteral("Costumer: ") + anwender,
        QStringLiteral("Computer: ") + computer,
        QStringLiteral("Date: ") + datum.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")),
        QStringLiteral("Function: ") + funktion,
        QStringLiteral("Error Number: ") + QString::number(errNummer),
        QStringLiteral("Error Description: ") + errDescription,
        QStringLiteral("When you become this Message, contact the Administration-Person"),
    };
    QStringList text;
    for (const QString& line : lines)
        text.append(line);
    return text.join(kCrLf);
}

bool LogbuchSchreiben(const Session& session, db::Database& db, ui::Dialogs& dialogs, const QString& computer,
    const QDateTime& datum, const QString& funktion, const QString& eintrag, qint32 errNummer, const QString& errDescription,
    const QString& anwender, bool zeigeDetails, qint32 meldungNr)
{
    bool written = false;
    bool connectionLost = false;
    bool readOnly = false;
    QString failure;
    try {
        db.call(QStringLiteral("zrp_Logbuch"),
            { { QStringLiteral("@Computer"), computer }, { QStringLiteral("@Datum"), QDateTime::currentDateTime() },
                { QStringLiteral("@Funktion"), funktion }, { QStringLiteral("@Eintrag"), eintrag },
                { QStringLiteral("@ErrNummer"), errNummer }, { QStringLiteral("@ErrDescription"), errDescription },
                { QStringLiteral("@Anwender"), anwender } });
        written = true;
        if (zeigeDetails) {
            dialogs.message(
                Fehlermeldungstext(Meldung(session, db, 13), anwender, computer, datum, funktion, errNummer, errDescription),
                ui::Icon::Critical, ui::kTitle);
        }
        if (meldungNr != 0)
            MeldungAnzeigen(session, db, dialogs, meldungNr, ui::Icon::Critical);
        return true;
    } catch (const db::DbError& e) {
        connectionLost = e.category() == db::ErrorCategory::ConnectionFailed;
        readOnly = sqliteNurLesen(db, e);
        failure = e.description();
    } catch (const std::exception& e) {
        failure = QString::fromStdString(e.what());
    }
    QString text;
    if (connectionLost) {
        const QString connection = session.strConnectionString.isEmpty() ? db.info().toText() : session.strConnectionString;
        text = QStringLiteral("SQL-SERVER not found or Connection failed!") + kCrLf + QStringLiteral("Connection-String: ")
            + withoutPassword(connection);
    } else {
        // What the log book could not keep is told here: the database's own words of the failure
        // (and of the log book's, when they differ), and for a database file opened for reading
        // only, what the person has to do before it can be written again. When the message table
        // cannot be read either, the failure's own description is all there is to show; the
        // error tail must not end in a second error.
        // A row that was written keeps the failure; then only what failed after it is told.
        QStringList gruende;
        for (const QString& grund : { written ? QString() : errDescription.trimmed(), failure.trimmed() })
            if (!grund.isEmpty() && !gruende.contains(grund))
                gruende.append(grund);
        try {
            text = Meldung(session, db, 14);
            if (!gruende.isEmpty())
                text += kCrLf + Meldung(session, db, kMeldungDatenbankMeldet) + kCrLf + gruende.join(kCrLf);
            if (readOnly)
                text += kCrLf + kCrLf + Meldung(session, db, kMeldungNurLesen) + u' '
                    + QDir::toNativeSeparators(QFileInfo(db.info().dataSource).absoluteFilePath());
        } catch (const std::exception&) {
            text = gruende.join(kCrLf);
        }
    }
    try {
        dialogs.message(text, ui::Icon::Critical, ui::kTitle);
        // The row is not written, but the person still learns what failed: the step's own
        // message follows as it would after a written row. A lost connection has said so.
        if (meldungNr != 0 && !connectionLost && !written)
            MeldungAnzeigen(session, db, dialogs, meldungNr, ui::Icon::Critical);
    } catch (const std::exception&) {
        // Nothing more can be done for a box that cannot be shown.
    }
    return written;
}

qint32 BerichtMeldungsnummer(qint32 fehlercode)
{
    switch (fehlercode) {
    case 1:
    case 8555:
    case 8558:
        return 1002;
    case 7:
        return 1007;
    case 8512:
        return 1005;
    case 8513:
        return 1003;
    case 8515:
        return 1001;
    case 8516:
        return 1006;
    case 8556:
        return 1004;
    case 8557:
        return 1000;
    default:
        return 0;
    }
}

void BerichtFehlerMelden(const Session& session, db::Database& db, ui::Dialogs& dialogs, qint32 fehlercode)
{
    const qint32 nummer = BerichtMeldungsnummer(fehlercode);
    if (nummer != 0)
        MeldungAnzeigen(session, db, dialogs, nummer, ui::Icon::Critical);
}

} // namespace tarvik::services::modLogbuch
