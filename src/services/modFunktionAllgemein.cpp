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
        entries.append({ row.text(QStringLiteral("id")),
            modSprache::FeldText(session, row.value(session.strSprache), QStringLiteral("No data")) });
    }
    return entries;
}

QString AenderungsgrundText(const Session& session, db::Database& db, qint32 aenderungsgrundId)
{
    const db::RowSet rs = db.call(QStringLiteral("zrp_AenderungsgrundAnzeigen"),
        { { QStringLiteral("@AenderungsgrundID"), aenderungsgrundId }, { QStringLiteral("@Mandant"), session.lngMandant } });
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
    if (!QFileInfo(file).isFile()) {
        dialogs.message(QStringLiteral("Die Hilfedatei wurde nicht im Verzeichnis ") + QDir::toNativeSeparators(file)
                + QStringLiteral(" gefunden!"),
            ui::Icon::Critical, ui::kTitle);
        return false;
    }
    // Any other failure of the desktop's opener ends the call without a box.
    return oeffner(QUrl::fromLocalFile(file));
}

} // namespace tarvik::services::modFunktionAllgemein
