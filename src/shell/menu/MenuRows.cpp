/*
 * Builds its SQL from one column list, so that creating rows and resetting them cover the same
 * defaults. Each public function opens a unit of work, does its writes and commits last; an
 * exception on the way skips the commit. Creating, granting and resetting share one insert helper,
 * which runs in the unit it is handed and leaves the commit to its caller.
 */
#include "shell/menu/MenuRows.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Refusal.h"
#include "db/UnitOfWork.h"
#include "services/modMenue.h"

#include <QDateTime>

namespace tarvik::shell::MenuRows {

namespace {

// The columns of a person's row that take their default from the menu table.
const QStringList& defaultColumns()
{
    // The names go straight into the SQL text, so they must be column names that both Menue and
    // MenuePersonal have. A column added here is picked up by the insert and by the reset.
    static const QStringList c = { QStringLiteral("AktiviertJN"), QStringLiteral("AenderungsgrundJN"),
        QStringLiteral("SichtbarJN"), QStringLiteral("InNaviJN"), QStringLiteral("bolBold"), QStringLiteral("bolSTRG"),
        QStringLiteral("bolAlt"), QStringLiteral("KeyCode"), QStringLiteral("Pfad"), QStringLiteral("Dateiname"),
        QStringLiteral("Blob"), QStringLiteral("cBar"), QStringLiteral("cBarText"), QStringLiteral("cBarIndex") };
    return c;
}

QVariant nullIfEmpty(const QString& s)
{
    // An invalid QVariant is bound as Null, so an empty text and a missing one are stored alike.
    return s.isEmpty() ? QVariant() : QVariant(s);
}

int createIn(db::UnitOfWork& unit, qint32 mandant, qint32 personalId, const QString& user, const QString& groupKey)
{
    const QStringList& cols = defaultColumns();
    QString select = QStringLiteral("SELECT m.keyName");
    for (const QString& c : cols)
        select += QStringLiteral(", m.") + c;
    // Rows the person already has drop out here, so a second call finds nothing to insert and
    // returns 0.
    select += QStringLiteral(" FROM Menue m WHERE NOT EXISTS (SELECT 1 FROM MenuePersonal p WHERE p.Mandant = ? AND "
                             "p.PersonalID = ? AND p.keyName = m.keyName)");
    // The values follow the order of the question marks in the text: the two of the subquery
    // first, then the group key twice.
    QVariantList params { mandant, personalId };
    if (!groupKey.isEmpty()) {
        // Sub-items are found through their parent item's group, one level down.
        select += QStringLiteral(" AND (m.keyStruktur = ? OR m.keyParent IN (SELECT i.keyName FROM Menue i WHERE "
                                 "i.keyStruktur = ?))");
        params << groupKey << groupKey;
    }
    // Items before their sub-items, so that every row's menu key is there when it is written.
    select += QStringLiteral(" ORDER BY CASE WHEN m.keyParent IS NULL THEN 0 ELSE 1 END, m.keyName");
    const db::RowSet missing = unit.query(select, params);

    QString insert = QStringLiteral("INSERT INTO MenuePersonal (Mandant, PersonalID, keyName");
    QString marks = QStringLiteral("?, ?, ?");
    for (const QString& c : cols) {
        insert += QStringLiteral(", ") + c;
        marks += QStringLiteral(", ?");
    }
    insert += QStringLiteral(", DatumAnlage, Anwender) VALUES (") + marks + QStringLiteral(", ?, ?)");
    const QDateTime now = QDateTime::currentDateTime();
    for (const db::Row row : missing) {
        // Column 0 is keyName, so default i sits at i + 1: AktiviertJN (i = 0) is read from 1,
        // cBarIndex (i = 13) from 14. With the three keys, the date and the user this makes 19
        // values for 19 marks.
        QVariantList values { mandant, personalId, row.value(0) };
        for (int i = 0; i < cols.size(); ++i)
            values.append(row.value(i + 1));
        values << now << nullIfEmpty(user);
        unit.exec(insert, values);
    }
    return int(missing.size());
}

} // namespace

int create(db::Database& db, qint32 mandant, qint32 personalId, const QString& user, const QString& groupKey)
{
    db::UnitOfWork unit(db);
    const int n = createIn(unit, mandant, personalId, user, groupKey);
    unit.commit();
    return n;
}

void grantAll(db::Database& db, qint32 mandant, qint32 personalId, const QString& user)
{
    db::UnitOfWork unit(db);
    // Must come before the update, which only reaches existing rows; the new ones may carry
    // defaults that are disabled or hidden.
    createIn(unit, mandant, personalId, user, QString());
    unit.exec(QStringLiteral("UPDATE MenuePersonal SET AktiviertJN = 1, SichtbarJN = 1, DatumAenderung = ?, "
                             "AenderungsAnwender = ? WHERE Mandant = ? AND PersonalID = ?"),
        { QDateTime::currentDateTime(), nullIfEmpty(user), mandant, personalId });
    unit.commit();
}

void save(db::Database& db, qint32 mandant, qint32 personalId, const QString& keyName, const services::modMenue::MenuRow& s,
    const QString& user)
{
    db::UnitOfWork unit(db);
    // Blob is not in the list, so a stored picture survives the save.
    const qint64 n = unit.exec(
        QStringLiteral("UPDATE MenuePersonal SET SichtbarJN = ?, AenderungsgrundJN = ?, AktiviertJN = ?, InNaviJN = ?, "
                       "bolBold = ?, bolSTRG = ?, bolAlt = ?, cBar = ?, cBarText = ?, cBarIndex = ?, Pfad = ?, "
                       "Dateiname = ?, KeyCode = ?, DatumAenderung = ?, AenderungsAnwender = ? "
                       "WHERE Mandant = ? AND PersonalID = ? AND keyName = ?"),
        { s.sichtbar, s.aenderungsgrund, s.aktiviert, s.inNavi, s.bold, s.strg, s.alt, s.toolbar, nullIfEmpty(s.cBarText),
            s.cBarIndex, nullIfEmpty(s.pfad), nullIfEmpty(s.dateiname), s.keyCode == 0 ? QVariant() : QVariant(s.keyCode),
            QDateTime::currentDateTime(), nullIfEmpty(user), mandant, personalId, keyName });
    // No row matched the three keys. Throwing before the commit keeps the unit from being
    // completed.
    if (n == 0)
        throw db::Refusal(kMeldungEintragFehlt,
            QStringLiteral("Person %1 of client company %2 has no menu row for the key %3; nothing was saved.")
                .arg(personalId)
                .arg(mandant)
                .arg(db::quotedValue(keyName)));
    unit.commit();
}

void resetToDefault(db::Database& db, qint32 mandant, qint32 personalId, const QString& user)
{
    QString sql = QStringLiteral("UPDATE MenuePersonal SET ");
    for (const QString& c : defaultColumns()) {
        // Only existing rows keep their right this way; rows created below take AktiviertJN from
        // the menu table.
        if (c == QLatin1String("AktiviertJN"))
            continue;
        // The subquery looks up each row's own default by its key. Every piece ends in a comma, so
        // the change stamp has to follow.
        sql += c + QStringLiteral(" = (SELECT m.") + c
            + QStringLiteral(" FROM Menue m WHERE m.keyName = MenuePersonal.keyName), ");
    }
    sql += QStringLiteral("DatumAenderung = ?, AenderungsAnwender = ? WHERE Mandant = ? AND PersonalID = ?");
    db::UnitOfWork unit(db);
    unit.exec(sql, { QDateTime::currentDateTime(), nullIfEmpty(user), mandant, personalId });
    // Runs after the update, so new rows get a creation stamp but no change stamp.
    createIn(unit, mandant, personalId, user, QString());
    unit.commit();
}

} // namespace tarvik::shell::MenuRows
