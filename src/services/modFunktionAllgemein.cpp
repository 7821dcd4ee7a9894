/*
 * Reads display texts from the database in the session's language and opens the user manual. Both
 * readers pass what they find through modSprache and have a fixed text for missing data.
 * HilfeAnzeigen takes the path from HilfeDatei, checks it and hands it to the opener it was given.
 */
#include "services/modFunktionAllgemein.h"

#include "core/Session.h"
#include "db/Database.h"
#include "services/modTextkonvertierung.h"
#include "ui/Dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace tarvik::services::modFunktionAllgemein {

QList<FunktionsboxEintrag> FunktionsboxEintraege(const Session& session, db::Database& db, int art)
{
    const db::RowSet rs = db.call(QStringLiteral("zrp_Funktionsbox"), { { QStringLiteral("@Art"), art } });
    QList<FunktionsboxEintrag> entries;
    entries.reserve(rs.size());
    for (const db::Row row : rs) {
        // The session's language code serves as the column name, so the result needs a column for
        // each language in use. The entries keep the order of the rows.
        entries.append({ row.text(QStringLiteral("id")),
            modSprache::FeldText(session, row.value(session.strSprache), QStringLiteral("No data")) });
    }
    return entries;
}

QString AenderungsgrundText(const Session& session, db::Database& db, qint32 aenderungsgrundId)
{
    const db::RowSet rs = db.call(QStringLiteral("zrp_AenderungsgrundAnzeigen"),
        { { QStringLiteral("@AenderungsgrundID"), aenderungsgrundId }, { QStringLiteral("@Mandant"), session.lngMandant } });
    // Guards the first() below. The caller receives "No Data" as ordinary text, with no separate
    // sign that the row was missing.
    if (rs.isEmpty())
        return QStringLiteral("No Data");
    return modSprache::TextAusDatenbank(session, rs.first().text(QStringLiteral("Beschreibung")));
}

QString HilfeDatei(const Session& session)
{
    return QDir(session.strProgrammPfad).filePath(QStringLiteral("Hilfe/Benutzerhandbuch.pdf"));
}

bool HilfeAnzeigen(const Session& session, ui::Dialogs& dialogs, const modAPI::Oeffner& oeffner)
{
    const QString file = HilfeDatei(session);
    // Checked before the opener runs, so that a missing manual and a missing viewer get different
    // messages. A directory of that name counts as missing too.
    if (!QFileInfo(file).isFile()) {
        dialogs.message(QStringLiteral("Die Hilfedatei wurde nicht im Verzeichnis ") + QDir::toNativeSeparators(file)
                + QStringLiteral(" gefunden!"),
            ui::Icon::Critical, ui::kTitle);
        return false;
    }
    if (oeffner(QUrl::fromLocalFile(file)))
        return true;
    // No program shows PDF files here: the person learns where the manual lies, to open it by hand.
    const bool deutsch = session.strSprache == QLatin1String("DE") || session.strSprache == QLatin1String("1031")
        || session.strSprache == QLatin1String("D");
    const QString text = deutsch
        ? QStringLiteral("Für PDF-Dateien ist kein Anzeigeprogramm eingerichtet. Das Benutzerhandbuch liegt hier:\n")
        : QStringLiteral("No program to show PDF files is set up. The user manual is here:\n");
    dialogs.message(text + QDir::toNativeSeparators(file), ui::Icon::Information, ui::kTitle);
    // On both false results the person has already been told, so the caller needs no message of
    // its own.
    return false;
}

} // namespace tarvik::services::modFunktionAllgemein
