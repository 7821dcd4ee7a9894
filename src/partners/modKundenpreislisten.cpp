/*
 * Assigns price lists to customers and keeps their order. The changing routines share one pattern:
 * look up the kind of the list, which also refuses an unknown one, read the customer's lists of
 * that kind as a sequence of ids, change the sequence or the table, and number the rows from their
 * places in it. Reads and writes go through the same unit of work, so the numbering sees the
 * unit's own changes. Sales and natural-discount lists are numbered apart from each other.
 */
#include "partners/modKundenpreislisten.h"

#include "db/Database.h"
#include "db/Procedures.h"
#include "db/Refusal.h"
#include "db/UnitOfWork.h"

#include <QDateTime>

namespace tarvik::partners::modKundenpreislisten {

namespace {

// The customer's lists of the kind of `preisliste` in priority order (ids only).
QList<qint32> ListenDerArt(db::Database& db, qint32 mandant, qint32 kunde, bool natural)
{
    // The kind is known only to the list's head, hence the join. Sorting by id after the priority
    // gives lists of equal priority a fixed order, so numbering them again has one possible
    // result.
    const db::RowSet rows = db.query(
        QStringLiteral("SELECT k.PreislisteID FROM KundenPreislisten k JOIN Preislistenkopf p ON p.Mandant = k.Mandant AND "
                       "p.PreislisteID = k.PreislisteID WHERE k.Mandant = ? AND k.KundenID = ? AND p.NaturalJN = ? "
                       "ORDER BY k.Prioritaet, k.PreislisteID"),
        { mandant, kunde, natural ? 1 : 0 });
    QList<qint32> ids;
    for (const db::Row r : rows)
        ids.append(qint32(r.integer(QStringLiteral("PreislisteID"))));
    return ids;
}

bool IstNatural(db::Database& db, qint32 mandant, qint32 preisliste)
{
    const QVariant v = db.scalar(
        QStringLiteral("SELECT NaturalJN FROM Preislistenkopf WHERE Mandant = ? AND PreislisteID = ?"), { mandant, preisliste });
    // Refuses a list without a head row, and equally one whose flag is NULL, before the callers
    // write anything.
    if (!v.isValid() || v.isNull())
        throw db::Refusal(kMeldungListeFehlt,
            QStringLiteral("The price list %1 does not exist for client company %2.").arg(preisliste).arg(mandant));
    return v.toInt() != 0;
}

// Writes priorities 1..n in the order of `ids`.
void Nummerieren(db::UnitOfWork& unit, qint32 mandant, qint32 kunde, const QList<qint32>& ids, const QString& anwender)
{
    const QDateTime now = QDateTime::currentDateTime();
    // The last condition skips rows that already have the right number, so their change date and
    // user stay as they are.
    for (int i = 0; i < ids.size(); ++i)
        unit.exec(QStringLiteral("UPDATE KundenPreislisten SET Prioritaet = ?, DatumAenderung = ?, AenderungsAnwender = ? "
                                 "WHERE Mandant = ? AND KundenID = ? AND PreislisteID = ? AND Prioritaet <> ?"),
            { i + 1, now, anwender, mandant, kunde, ids.at(i), i + 1 });
}

} // namespace

db::RowSet Verfuegbar(db::Database& db, qint32 mandant, bool natural)
{
    // Blocked lists are left out here but not in Zugeordnet, so a list blocked after it was
    // assigned still shows with the customer. The validity dates are returned, not tested.
    return db.query(QStringLiteral("SELECT PreislisteID, Preisliste, GueltigAb, GueltigBis FROM Preislistenkopf "
                                   "WHERE Mandant = ? AND NaturalJN = ? AND SperreJN = 0 ORDER BY PreislisteID"),
        { mandant, natural ? 1 : 0 });
}

db::RowSet Zugeordnet(db::Database& db, qint32 mandant, qint32 kunde, bool natural)
{
    return db.query(
        QStringLiteral("SELECT k.PreislisteID, k.Prioritaet, p.Preisliste, p.GueltigAb, p.GueltigBis FROM KundenPreislisten k "
                       "JOIN Preislistenkopf p ON p.Mandant = k.Mandant AND p.PreislisteID = k.PreislisteID "
                       "WHERE k.Mandant = ? AND k.KundenID = ? AND p.NaturalJN = ? ORDER BY k.Prioritaet, k.PreislisteID"),
        { mandant, kunde, natural ? 1 : 0 });
}

// Writes nothing and finds the same place as Zuordnen. Both count the position in the sequence and
// do not read the stored priority, so they depend on numbering without gaps.
qint32 PrioritaetBeimZuordnen(db::UnitOfWork& unit, qint32 mandant, qint32 kunde, qint32 preisliste)
{
    db::Database& db = unit.db();
    const QList<qint32> ids = ListenDerArt(db, mandant, kunde, IstNatural(db, mandant, preisliste));
    const qsizetype i = ids.indexOf(preisliste);
    return qint32(i >= 0 ? i + 1 : ids.size() + 1);
}

void Nachruecken(db::UnitOfWork& unit, qint32 mandant, qint32 kunde, bool natural, const QString& anwender)
{
    Nummerieren(unit, mandant, kunde, ListenDerArt(unit.db(), mandant, kunde, natural), anwender);
}

qint32 Zuordnen(db::UnitOfWork& unit, qint32 mandant, qint32 kunde, qint32 preisliste, const QString& anwender)
{
    db::Database& db = unit.db();
    const QList<qint32> ids = ListenDerArt(db, mandant, kunde, IstNatural(db, mandant, preisliste));
    if (const qsizetype i = ids.indexOf(preisliste); i >= 0)
        return qint32(i + 1);
    const qint32 prioritaet = qint32(ids.size() + 1);
    unit.exec(QStringLiteral("INSERT INTO KundenPreislisten (Mandant, KundenID, PreislisteID, Prioritaet, DatumAnlage, "
                             "Anwender) VALUES (?, ?, ?, ?, ?, ?)"),
        { mandant, kunde, preisliste, prioritaet, QDateTime::currentDateTime(), anwender });
    return prioritaet;
}

void PrioritaetSetzen(
    db::UnitOfWork& unit, qint32 mandant, qint32 kunde, qint32 preisliste, qint32 prioritaet, const QString& anwender)
{
    db::Database& db = unit.db();
    QList<qint32> ids = ListenDerArt(db, mandant, kunde, IstNatural(db, mandant, preisliste));
    if (!ids.removeOne(preisliste))
        return;
    // The list was taken out first, so the upper bound is the end of the remaining ones. Moving 40
    // to priority 2 in 10, 20, 30, 40 leaves 10, 20, 30 and inserts at index 1, giving 10, 40, 20,
    // 30. A priority of 0 or less means first place, one that is too high the last.
    ids.insert(qBound(0, prioritaet - 1, int(ids.size())), preisliste);
    Nummerieren(unit, mandant, kunde, ids, anwender);
}

bool Entfernen(db::UnitOfWork& unit, qint32 mandant, qint32 kunde, qint32 preisliste, const QString& anwender)
{
    db::Database& db = unit.db();
    // Read before the delete, so an unknown list is refused with the assignments untouched.
    const bool natural = IstNatural(db, mandant, preisliste);
    const qint64 n
        = unit.exec(QStringLiteral("DELETE FROM KundenPreislisten WHERE Mandant = ? AND KundenID = ? AND PreislisteID = ?"),
            { mandant, kunde, preisliste });
    if (n == 0)
        return false;
    // The sequence is read after the delete and no longer holds the removed list: from priorities
    // 1, 2, 3 without the second, the third moves to 2.
    Nummerieren(unit, mandant, kunde, ListenDerArt(db, mandant, kunde, natural), anwender);
    return true;
}

} // namespace tarvik::partners::modKundenpreislisten
