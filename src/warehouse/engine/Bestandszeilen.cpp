/*
 * Reads stock rows under lock, changes copies of them in memory and writes them back inside the
 * caller's unit of work. The usual path is a read (artikelLesen, chargenLesen, platzLesen,
 * einheitenLesen), a change (anwenden, platzAnwenden, mindern) and a write by the matching
 * Schreiben function. The writes store absolute values, not differences, so they are right only
 * while the lock from the read is still held. Quantities are kept at four places and bound as
 * text, so no binary floating point comes between the program and the database. Journal and
 * transport rows are inserted beside this. Nothing here commits: errors leave as exceptions, and
 * ending the unit is up to the caller.
 */
#include "warehouse/engine/Bestandszeilen.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/NumberRanges.h"
#include "db/UnitOfWork.h"

#include <QDateTime>
#include <QSet>
#include <algorithm>

namespace tarvik::warehouse::modLagerbuchung::bestand {

namespace {

// The full row lock, used here for the scratch rows alone; the stock rows take the weaker one from
// sperre. Like the other dialect fragments it is appended directly behind the last token of a
// statement, so the fragment has to bring its own leading space.
QString forUpdate(db::UnitOfWork& unit)
{
    return unit.db().dialect().forUpdate();
}

// Units, article totals, batch accounts and bins keep their keys: locked FOR NO KEY UPDATE, so
// that the key-share lock by which PostgreSQL checks a foreign key onto them (a packing-slip,
// delivery-note, reservation or transport row naming a unit; a unit or batch naming its
// article) does not wait for them.
QString sperre(db::UnitOfWork& unit)
{
    return unit.db().dialect().forNoKeyUpdate();
}

// Makes the database sort text as QStringList::sort and std::set do. If the orders differed, two
// postings could lock the same articles in different sequences and deadlock.
QString nachCode(db::UnitOfWork& unit)
{
    return unit.db().dialect().codeOrder();
}

// Reads the columns by name, so a SELECT may list them in another order or with further columns,
// but all five must be present.
Summen summenAus(const db::Row& r)
{
    return { zahl(r.value(QStringLiteral("Lagerbestand"))), zahl(r.value(QStringLiteral("Reserviermenge"))),
        zahl(r.value(QStringLiteral("Vormerkungen"))), zahl(r.value(QStringLiteral("Sperrmenge"))),
        zahl(r.value(QStringLiteral("Quarantaenemenge"))) };
}

// The order matters to the INSERT in chargeSchreiben, which binds its last five values by position
// in this sequence.
const QString kSummenSpalten = QStringLiteral("Lagerbestand, Reserviermenge, Vormerkungen, Sperrmenge, Quarantaenemenge");

// The columns that einheitsstand, ortAus, frei and inventurPruefen look up by name. A column
// dropped here breaks them only at run time.
const QString kEinheitSpalten
    = QStringLiteral("ArtikelNr, Charge, Menge, Ursprungsmenge, Gewicht, Reserviermenge, Sperrmenge, Quarantaenemenge, "
                     "Vormerkungen, AnbruchJN, AnzahlAnbruch, InventurJN, StandortID, LagerID, LagerbereichID, LagerzoneID, "
                     "Stellplatz");
// Put together during static initialisation from kEinheitSpalten, which therefore has to stay
// defined above it in this file.
const QString kEinheitLesen = QStringLiteral("SELECT ") + kEinheitSpalten
    + QStringLiteral(" FROM Buchungseinheiten WHERE Mandant = ? AND BuchungsID = ?");

} // namespace

// --- values --------------------------------------------------------------------------------

Decimal zahl(const QVariant& v)
{
    // Null and a value that cannot be read as a decimal both become 0, so a caller that must tell
    // Null from 0 has to look at the QVariant itself, as mindern does with Ursprungsmenge.
    const std::optional<Decimal> d = Decimal::fromVariant(v);
    // Half-even sends a tie to the even digit: 1.00005 becomes 1.0000 and 1.00015 becomes 1.0002.
    return d ? d->rounded(4, Rounding::HalfEven) : Decimal();
}

// A quantity as it is bound: its exact C text (the engines take it for their NUMERIC columns).
QVariant wert(const Decimal& d)
{
    return d.rounded(4, Rounding::HalfEven).toString();
}

// For money amounts, at two places with ties going to the even digit: 2.345 is bound as 2.34 and
// 2.355 as 2.36.
QVariant betrag(const Decimal& d)
{
    return d.rounded(2, Rounding::HalfEven).toString();
}

// An invalid QVariant is bound as NULL, so a 0 that stands for "none" does not reach the column as
// a number.
QVariant idOderNull(qint64 id)
{
    return id == 0 ? QVariant() : QVariant(id);
}

QVariant textOderNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant datumOderNull(const QDate& date)
{
    return date.isValid() ? QVariant(date) : QVariant();
}

// --- the five quantity columns of totals and batch accounts ----------------------------------

// Adds a signed quantity by kind. Blocking and quarantine move stock within the total and never
// go below zero.
void anwenden(Summen& s, const Decimal& menge, Art art)
{
    // Rounded before adding, so that the same amount reaches each column the case touches. A
    // negative quantity takes stock away again.
    const Decimal m = gerundet(menge);
    switch (art) {
    case Art::Reservierung:
        s.reserviermenge = gerundet(s.reserviermenge + m);
        break;
    case Art::Vormerkung:
        s.vormerkungen = gerundet(s.vormerkungen + m);
        break;
    // Stock that arrives already blocked raises the total and the blocked part together. With
    // Lagerbestand 100 and Sperrmenge 10, a quantity of 5 gives 105 and 15. The quarantine case
    // below works the same way with its own column.
    case Art::Sperrbestand:
        s.lagerbestand = gerundet(s.lagerbestand + m);
        s.sperrmenge = gerundet(s.sperrmenge + m);
        break;
    case Art::Quarantaene:
        s.lagerbestand = gerundet(s.lagerbestand + m);
        s.quarantaenemenge = gerundet(s.quarantaenemenge + m);
        break;
    case Art::Frei:
        s.lagerbestand = gerundet(s.lagerbestand + m);
        break;
    // Blocks or releases stock that is already counted, so Lagerbestand stays as it is. With
    // Sperrmenge 15, a quantity of -20 gives -5, which is held at 0.
    case Art::Sperre:
        s.sperrmenge = gerundet(s.sperrmenge + m);
        if (s.sperrmenge <= Decimal())
            s.sperrmenge = Decimal();
        break;
    case Art::QuarantaeneSperre:
        s.quarantaenemenge = gerundet(s.quarantaenemenge + m);
        if (s.quarantaenemenge <= Decimal())
            s.quarantaenemenge = Decimal();
        break;
    // A kind without a case of its own leaves the sums unchanged and raises no error.
    default:
        break;
    }
}

Summen artikelLesen(db::UnitOfWork& unit, qint32 mandant, const QString& artikelNr)
{
    const db::RowSet rs = unit.query(QStringLiteral("SELECT ") + kSummenSpalten
            + QStringLiteral(" FROM ArtikelstammLager WHERE Mandant = ? AND ArtikelNr = ?") + sperre(unit),
        { mandant, artikelNr });
    // The UPDATE of the totals never inserts, so a missing row has to stop the posting here,
    // before anything is booked on it.
    if (rs.isEmpty())
        throw Lagerfehler(Lagerfehler::BuchungNichtMoeglich,
            QStringLiteral("Der Artikel %1 hat keine Lagerdaten (ArtikelstammLager).").arg(db::quotedValue(artikelNr)));
    return summenAus(rs.first());
}

QHash<QString, Summen> artikelLesen(db::UnitOfWork& unit, qint32 mandant, const QStringList& artikelNr)
{
    // Sorting gives one lock sequence whatever order the caller passes, and removing duplicates
    // keeps the IN list short. At least one number is needed, since an empty list would leave the
    // brackets of IN empty.
    QStringList sortiert = artikelNr;
    sortiert.sort();
    sortiert.removeDuplicates();
    QVariantList werte { mandant };
    for (const QString& a : sortiert)
        werte.append(a);
    const db::RowSet rs = unit.query(QStringLiteral("SELECT ArtikelNr, ") + kSummenSpalten
            + QStringLiteral(" FROM ArtikelstammLager WHERE Mandant = ? AND ArtikelNr IN (") + platzhalter(sortiert.size())
            + QStringLiteral(") ORDER BY ArtikelNr") + nachCode(unit) + sperre(unit),
        werte);
    QHash<QString, Summen> out;
    for (const db::Row r : rs)
        out.insert(r.text(QStringLiteral("ArtikelNr")), summenAus(r));
    // Goes through the sorted list and not the result, because a missing article shows up only as
    // an absent row. The error names the first one in code order.
    for (const QString& a : sortiert)
        if (!out.contains(a))
            throw Lagerfehler(Lagerfehler::BuchungNichtMoeglich,
                QStringLiteral("Der Artikel %1 hat keine Lagerdaten (ArtikelstammLager).").arg(db::quotedValue(a)));
    return out;
}

// Overwrites all five columns with the values in memory. Sums that were not read under lock in the
// same unit of work would wipe out what another posting has booked meanwhile.
void artikelSchreiben(db::UnitOfWork& unit, qint32 mandant, const QString& artikelNr, const Summen& s)
{
    unit.exec(QStringLiteral("UPDATE ArtikelstammLager SET Lagerbestand = ?, Reserviermenge = ?, Vormerkungen = ?, "
                             "Sperrmenge = ?, Quarantaenemenge = ? WHERE Mandant = ? AND ArtikelNr = ?"),
        { wert(s.lagerbestand), wert(s.reserviermenge), wert(s.vormerkungen), wert(s.sperrmenge), wert(s.quarantaenemenge),
            mandant, artikelNr });
}

Charge chargeLesen(db::UnitOfWork& unit, qint32 mandant, const QString& artikelNr, const QString& charge)
{
    const db::RowSet rs = unit.query(QStringLiteral("SELECT ") + kSummenSpalten
            + QStringLiteral(" FROM Chargenkonto WHERE Mandant = ? AND ArtikelNr = ? AND Charge = ?") + sperre(unit),
        { mandant, artikelNr, charge });
    // Only the sums are loaded. Verfalldatum and ChargeLieferant stay empty for an existing
    // account too, so a caller must not take them for the stored values.
    Charge c;
    if (rs.isEmpty())
        c.neu = true; // a new batch starts at zero
    else
        c.summen = summenAus(rs.first());
    return c;
}

std::map<ChargenSchluessel, Charge> chargenLesen(
    db::UnitOfWork& unit, qint32 mandant, const std::set<ChargenSchluessel>& schluessel)
{
    std::map<ChargenSchluessel, Charge> out;
    // Without keys the statement would end in an empty pair of brackets, so it is not sent at all.
    if (schluessel.empty())
        return out;
    QString sql = QStringLiteral("SELECT ArtikelNr, Charge, ") + kSummenSpalten
        + QStringLiteral(" FROM Chargenkonto WHERE Mandant = ? AND (");
    QVariantList werte { mandant };
    bool erste = true;
    for (const ChargenSchluessel& k : schluessel) {
        sql += erste ? QStringLiteral("(ArtikelNr = ? AND Charge = ?)") : QStringLiteral(" OR (ArtikelNr = ? AND Charge = ?)");
        erste = false;
        werte << k.first << k.second;
        // Enters each requested key as new before the query runs; the rows found then reset the
        // flag. A caller thus finds an entry for each key it asked for. A batch that has no row
        // yet is not locked by this read, as there is nothing to lock.
        out[k].neu = true; // a new batch starts at zero
    }
    sql += QStringLiteral(") ORDER BY ArtikelNr") + nachCode(unit) + QStringLiteral(", Charge") + nachCode(unit) + sperre(unit);
    for (const db::Row r : unit.query(sql, werte)) {
        Charge& c = out[{ r.text(QStringLiteral("ArtikelNr")), r.text(QStringLiteral("Charge")) }];
        c.neu = false;
        c.summen = summenAus(r);
    }
    return out;
}

// Inserts or updates according to the neu flag from the read. The flag is not cleared, as the
// Charge is const here: writing the same object a second time would insert again, so it has to be
// read afresh first.
void chargeSchreiben(db::UnitOfWork& unit, qint32 mandant, const QString& artikelNr, const QString& charge, const Charge& c)
{
    const Summen& s = c.summen;
    if (c.neu) {
        // Expiry date and supplier batch are stored only with the insert, so they must be set on
        // the Charge before this call. The UPDATE below leaves both columns alone.
        unit.exec(QStringLiteral("INSERT INTO Chargenkonto (Mandant, ArtikelNr, Charge, Verfalldatum, ChargeLieferant, ")
                + kSummenSpalten + QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            { mandant, artikelNr, charge, datumOderNull(c.verfalldatum), textOderNull(c.chargeLieferant), wert(s.lagerbestand),
                wert(s.reserviermenge), wert(s.vormerkungen), wert(s.sperrmenge), wert(s.quarantaenemenge) });
        return;
    }
    unit.exec(QStringLiteral("UPDATE Chargenkonto SET Lagerbestand = ?, Reserviermenge = ?, Vormerkungen = ?, Sperrmenge = ?, "
                             "Quarantaenemenge = ? WHERE Mandant = ? AND ArtikelNr = ? AND Charge = ?"),
        { wert(s.lagerbestand), wert(s.reserviermenge), wert(s.vormerkungen), wert(s.sperrmenge), wert(s.quarantaenemenge),
            mandant, artikelNr, charge });
}

// --- bins ----------------------------------------------------------------------------------

Platz platzLesen(db::UnitOfWork& unit, qint32 mandant, const Lagerort& ort)
{
    Platz p;
    // Stock without a bin, or in a bin that has no row, gives a Platz with vorhanden false.
    // platzAnwenden and platzSchreiben then do nothing, so callers need no special case for it.
    if (ort.stellplatz.isEmpty())
        return p;
    const db::RowSet rs = unit.query(QStringLiteral("SELECT GewichtMax, GewichtBelegt, InventurJN FROM Stellplaetze "
                                                    "WHERE Mandant = ? AND LagerID = ? AND LagerbereichID = ? "
                                                    "AND LagerzoneID = ? AND Stellplatz = ?")
            + sperre(unit),
        { mandant, ort.lagerID, ort.lagerbereichID, ort.lagerzoneID, ort.stellplatz });
    if (rs.isEmpty())
        return p;
    const db::Row r = rs.first();
    p.vorhanden = true;
    p.inventur = r.boolean(QStringLiteral("InventurJN"));
    p.max = zahl(r.value(QStringLiteral("GewichtMax")));
    p.belegt = zahl(r.value(QStringLiteral("GewichtBelegt")));
    return p;
}

void platzAnwenden(Platz& p, const Lagerort& ort, const Decimal& gewicht)
{
    if (!p.vorhanden)
        return;
    const Decimal g = gerundet(gewicht);
    // Only added weight is refused. Taking weight off stays possible during stocktaking and on a
    // bin that is already above its capacity.
    if (g > Decimal() && p.inventur)
        throw Lagerfehler(Lagerfehler::Inventur,
            QStringLiteral("Der Stellplatz %1 befindet sich in der Inventur.").arg(db::quotedValue(ort.stellplatz)));
    Decimal neu = gerundet(p.belegt + g);
    // Reaching the capacity exactly is allowed. With max 500 and belegt 480, adding 20 gives 500
    // and passes, while adding 30 gives 510 and is refused. Both checks come before p.belegt is
    // assigned, so a refused weight leaves p as it was.
    if (g > Decimal() && neu > p.max)
        throw Lagerfehler(Lagerfehler::StellplatzZuSchwer,
            QStringLiteral("Der Stellplatz %1 trägt %2 kg; belegt sind %3 kg, dazu kämen %4 kg.")
                .arg(db::quotedValue(ort.stellplatz), p.max.toString(), p.belegt.toString(), g.toString()));
    if (neu <= Decimal())
        neu = Decimal();
    p.belegt = neu;
}

void platzSchreiben(db::UnitOfWork& unit, qint32 mandant, const Lagerort& ort, const Platz& p)
{
    if (!p.vorhanden)
        return;
    // GewichtFrei is derived from the load at each write so that the two columns agree. A bin
    // loaded above its capacity, say 520 of 500, gets 0 and not -20.
    Decimal frei = gerundet(p.max - p.belegt);
    if (frei <= Decimal())
        frei = Decimal();
    unit.exec(QStringLiteral("UPDATE Stellplaetze SET GewichtBelegt = ?, GewichtFrei = ? WHERE Mandant = ? AND LagerID = ? "
                             "AND LagerbereichID = ? AND LagerzoneID = ? AND Stellplatz = ?"),
        { wert(p.belegt), wert(frei), mandant, ort.lagerID, ort.lagerbereichID, ort.lagerzoneID, ort.stellplatz });
}

// The row must carry all five place columns under these names. The ids are narrowed to 32 bits for
// Lagerort.
Lagerort ortAus(const db::Row& r)
{
    return { qint32(r.integer(QStringLiteral("StandortID"))), qint32(r.integer(QStringLiteral("LagerID"))),
        qint32(r.integer(QStringLiteral("LagerbereichID"))), qint32(r.integer(QStringLiteral("LagerzoneID"))),
        r.text(QStringLiteral("Stellplatz")) };
}

// --- units -----------------------------------------------------------------------------------

db::RowSet einheitLesen(db::UnitOfWork& unit, qint32 mandant, qint64 buchungsID)
{
    return unit.query(kEinheitLesen + sperre(unit), { mandant, buchungsID });
}

// Sorts and removes duplicates for one lock sequence, as the article read does, but reports
// nothing about ids without a row; the caller has to compare. At least one id is needed for a
// valid IN list.
db::RowSet einheitenLesen(db::UnitOfWork& unit, qint32 mandant, const QList<qint64>& buchungsIDs)
{
    QList<qint64> sortiert = buchungsIDs;
    std::sort(sortiert.begin(), sortiert.end());
    sortiert.erase(std::unique(sortiert.begin(), sortiert.end()), sortiert.end());
    QVariantList werte { mandant };
    for (const qint64 id : sortiert)
        werte.append(id);
    return unit.query(QStringLiteral("SELECT BuchungsID, ") + kEinheitSpalten
            + QStringLiteral(" FROM Buchungseinheiten WHERE Mandant = ? AND BuchungsID IN (") + platzhalter(sortiert.size())
            + QStringLiteral(") ORDER BY BuchungsID") + sperre(unit),
        werte);
}

// What a unit holds neither blocked nor in quarantine: what its reservation and its delivery
// may take.
Decimal frei(const db::Row& r)
{
    return zahl(r.value(QStringLiteral("Menge"))) - zahl(r.value(QStringLiteral("Sperrmenge")))
        - zahl(r.value(QStringLiteral("Quarantaenemenge")));
}

// What is free and not reserved for a sales order: what an issue, a transfer or a block may take.
Decimal unreserviert(const db::Row& r)
{
    // With Menge 100, Sperrmenge 10, Quarantaenemenge 5 and Reserviermenge 30, frei gives 85 and
    // this gives 55. The result is not held at zero, so it can be negative when more is reserved
    // than is free.
    return frei(r) - zahl(r.value(QStringLiteral("Reserviermenge")));
}

Einheitsstand einheitsstand(const db::Row& r)
{
    Einheitsstand e;
    e.artikelNr = r.text(QStringLiteral("ArtikelNr"));
    e.charge = r.text(QStringLiteral("Charge"));
    e.ort = ortAus(r);
    e.inventur = r.boolean(QStringLiteral("InventurJN"));
    e.menge = zahl(r.value(QStringLiteral("Menge")));
    e.gewicht = zahl(r.value(QStringLiteral("Gewicht")));
    e.reserviert = zahl(r.value(QStringLiteral("Reserviermenge")));
    e.sperrmenge = zahl(r.value(QStringLiteral("Sperrmenge")));
    e.quarantaene = zahl(r.value(QStringLiteral("Quarantaenemenge")));
    // Kept as the raw value, because zahl would turn Null into 0 and mindern could no longer tell
    // a unit without an original quantity.
    e.ursprung = r.value(QStringLiteral("Ursprungsmenge"));
    e.anbruch = r.boolean(QStringLiteral("AnbruchJN"));
    e.anzahlAnbruch = r.integer(QStringLiteral("AnzahlAnbruch"));
    return e;
}

// Does not refuse a quantity that is too large: taking 120 from 100 leaves 0. Whether enough is
// there has to be checked beforehand with frei or unreserviert.
void mindern(Einheitsstand& e, const Decimal& menge, const Decimal& gewicht, const Decimal& reservierung)
{
    Decimal neuMenge = gerundet(e.menge - menge);
    Decimal neuGewicht = gerundet(e.gewicht - gewicht);
    // Less than the original quantity makes the unit broken. With Ursprungsmenge 100, taking 30
    // from 100 leaves 70, so anbruch is set and anzahlAnbruch becomes 1. A unit without an
    // original quantity skips this step.
    if (!db::values::isNull(e.ursprung) && neuMenge < zahl(e.ursprung)) {
        e.anbruch = true;
        e.anzahlAnbruch = 1;
    }
    // Catches units the comparison above cannot judge: whatever keeps both quantity and weight
    // after a removal counts as broken, and anzahlAnbruch keeps its value.
    if (neuMenge > Decimal() && neuGewicht > Decimal())
        e.anbruch = true;
    if (neuGewicht <= Decimal())
        neuGewicht = Decimal();
    // An empty unit must not keep leftover weight, for example when the weight taken was rounded.
    // The reverse does not hold: a unit whose weight reaches 0 keeps its remaining quantity.
    if (neuMenge <= Decimal()) {
        neuMenge = Decimal();
        neuGewicht = Decimal();
    }
    e.menge = neuMenge;
    e.gewicht = neuGewicht;
    e.reserviert = gerundet(e.reserviert - reservierung);
    // Releasing more than is reserved, say 30 of 20, ends at 0 and not at a negative reservation.
    if (e.reserviert <= Decimal())
        e.reserviert = Decimal();
}

// Takes quantity and weight (positive values) off a unit that was read locked; the unit's rules
// for broken and empty units apply.
void einheitMindern(db::UnitOfWork& unit, qint32 mandant, qint64 buchungsID, const db::Row& r, const Decimal& menge,
    const Decimal& gewicht, const Decimal& reservierung)
{
    Einheitsstand e = einheitsstand(r);
    // Remembered before mindern changes the state, because the UPDATE compares the stored Menge
    // with it.
    const Decimal vorher = e.menge;
    mindern(e, menge, gewicht, reservierung);
    const qint64 n = unit.exec(
        QStringLiteral("UPDATE Buchungseinheiten SET Menge = ?, Gewicht = ?, Reserviermenge = ?, "
                       "AnbruchJN = ?, AnzahlAnbruch = ? WHERE Mandant = ? AND BuchungsID = ? AND Menge = ?"),
        { wert(e.menge), wert(e.gewicht), wert(e.reserviert), e.anbruch, e.anzahlAnbruch, mandant, buchungsID, wert(vorher) });
    // No row matches when the unit is gone or its Menge differs from the row passed in. This also
    // means that one read row serves one removal: after taking 30 from 100, a second call with the
    // same row still looks for 100 and is refused.
    if (n != 1)
        throw Lagerfehler(
            Lagerfehler::KeineFreieMenge, QStringLiteral("Die Buchungseinheit %1 wurde inzwischen geändert.").arg(buchungsID));
}

namespace {

// Limits the length of a statement and the number of its bound values. A batch account needs 17
// values a row (five columns with two keys and a value each, then two keys in the WHERE), so 100
// rows and Mandant come to 1701.
constexpr qsizetype kZeilenJeAnweisung = 100;

} // namespace

// Builds, per block, UPDATE t SET a = CASE WHEN k = ? THEN CAST(? AS type) ... ELSE a END, ...
// WHERE Mandant = ? AND ((k = ?) OR ...). Table, column and type names become part of the SQL text
// and must be fixed names; only values are bound. No rows means no statement and a result of 0. If
// a key occurs twice in a block, the first one's values win and the row counts once.
qint64 mehrereSchreiben(db::UnitOfWork& unit, const QString& tabelle, qint32 mandant, const QStringList& schluessel,
    const QList<std::pair<QString, QString>>& spalten, const QList<std::pair<QVariantList, QVariantList>>& zeilen)
{
    qint64 geschrieben = 0;
    for (qsizetype von = 0; von < zeilen.size(); von += kZeilenJeAnweisung) {
        // The last block may be shorter: 250 rows run as 0 to 99, 100 to 199 and 200 to 249.
        const qsizetype bis = std::min(von + kZeilenJeAnweisung, zeilen.size());
        QString wo;
        for (const QString& k : schluessel)
            wo += (wo.isEmpty() ? QString() : QStringLiteral(" AND ")) + k + QStringLiteral(" = ?");
        QString sql = QStringLiteral("UPDATE ") + tabelle + QStringLiteral(" SET ");
        QVariantList werte;
        for (qsizetype c = 0; c < spalten.size(); ++c) {
            const auto& [name, typ] = spalten.at(c);
            sql += (c == 0 ? QString() : QStringLiteral(", ")) + name + QStringLiteral(" = CASE");
            for (qsizetype i = von; i < bis; ++i) {
                sql += QStringLiteral(" WHEN ") + wo + QStringLiteral(" THEN CAST(? AS ") + typ + u')';
                // The values must follow the question marks from left to right: column by column,
                // and within a column the keys and then the new value of each row. Streaming a
                // QVariantList appends its elements, so a key of two columns adds two values.
                werte << zeilen.at(i).first << zeilen.at(i).second.at(c);
            }
            sql += QStringLiteral(" ELSE ") + name + QStringLiteral(" END");
        }
        // Limits the update to the rows of this block, since without it the ELSE branches would
        // rewrite the whole table. Mandant is needed only here, because the CASE conditions see no
        // other client's rows.
        sql += QStringLiteral(" WHERE Mandant = ? AND (");
        werte << mandant;
        for (qsizetype i = von; i < bis; ++i) {
            sql += (i == von ? QStringLiteral("(") : QStringLiteral(" OR (")) + wo + u')';
            werte << zeilen.at(i).first;
        }
        geschrieben += unit.exec(sql + u')', werte);
    }
    return geschrieben;
}

namespace {

// Four decimal places, matching the text that wert produces, so the cast does not round again.
const QString kMenge = QStringLiteral("NUMERIC(18,4)");
const QString kGanz = QStringLiteral("SMALLINT");

// Must keep the same sequence as summenWerte: mehrereSchreiben pairs names and values by index, so
// a swap would put quantities into the wrong column without an error.
QList<std::pair<QString, QString>> summenSpalten()
{
    return { { QStringLiteral("Lagerbestand"), kMenge }, { QStringLiteral("Reserviermenge"), kMenge },
        { QStringLiteral("Vormerkungen"), kMenge }, { QStringLiteral("Sperrmenge"), kMenge },
        { QStringLiteral("Quarantaenemenge"), kMenge } };
}

QVariantList summenWerte(const Summen& s)
{
    return { wert(s.lagerbestand), wert(s.reserviermenge), wert(s.vormerkungen), wert(s.sperrmenge), wert(s.quarantaenemenge) };
}

} // namespace

// Stores what mindern changes and leaves Sperrmenge, Quarantaenemenge and the place alone. Unlike
// einheitMindern it does not compare the old Menge, so it depends on the units having been read
// locked in this same unit of work.
void einheitenSchreiben(db::UnitOfWork& unit, qint32 mandant, const std::map<qint64, Einheitsstand>& einheiten)
{
    if (einheiten.empty())
        return;
    QList<std::pair<QVariantList, QVariantList>> zeilen;
    // The broken mark is bound as 1 or 0 because it passes through a cast to SMALLINT, which a
    // boolean parameter need not accept.
    for (const auto& [id, e] : einheiten)
        zeilen.append({ { id }, { wert(e.menge), wert(e.gewicht), wert(e.reserviert), e.anbruch ? 1 : 0, e.anzahlAnbruch } });
    const qint64 n = mehrereSchreiben(unit, QStringLiteral("Buchungseinheiten"), mandant, { QStringLiteral("BuchungsID") },
        { { QStringLiteral("Menge"), kMenge }, { QStringLiteral("Gewicht"), kMenge },
            { QStringLiteral("Reserviermenge"), kMenge }, { QStringLiteral("AnbruchJN"), kGanz },
            { QStringLiteral("AnzahlAnbruch"), kGanz } },
        zeilen);
    // The map's keys are unique, so each unit should count once. With 5 units and 4 rows changed,
    // the message reports 1 of 5 as gone.
    if (n != qint64(einheiten.size()))
        throw Lagerfehler(Lagerfehler::KeineFreieMenge,
            QStringLiteral("%1 der %2 Buchungseinheiten gibt es nicht mehr.")
                .arg(qint64(einheiten.size()) - n)
                .arg(einheiten.size()));
}

// Depends on the locked read having already refused articles without a row, as the number of
// changed rows is not looked at. An empty map sends no statement.
void artikelSchreiben(db::UnitOfWork& unit, qint32 mandant, const std::map<QString, Summen>& summen)
{
    QList<std::pair<QVariantList, QVariantList>> zeilen;
    for (const auto& [nr, s] : summen)
        zeilen.append({ { nr }, summenWerte(s) });
    mehrereSchreiben(
        unit, QStringLiteral("ArtikelstammLager"), mandant, { QStringLiteral("ArtikelNr") }, summenSpalten(), zeilen);
}

void chargenSchreiben(db::UnitOfWork& unit, qint32 mandant, const std::map<ChargenSchluessel, Charge>& chargen)
{
    QList<std::pair<QVariantList, QVariantList>> zeilen;
    for (const auto& [k, c] : chargen) {
        // A new account has no row that an UPDATE could find, so it is inserted at once, while the
        // existing ones are collected for the block update after the loop.
        if (c.neu)
            chargeSchreiben(unit, mandant, k.first, k.second, c);
        else
            zeilen.append({ { k.first, k.second }, summenWerte(c.summen) });
    }
    mehrereSchreiben(unit, QStringLiteral("Chargenkonto"), mandant, { QStringLiteral("ArtikelNr"), QStringLiteral("Charge") },
        summenSpalten(), zeilen);
}

void inventurPruefen(const db::Row& r, qint64 buchungsID)
{
    if (r.boolean(QStringLiteral("InventurJN")))
        throw Lagerfehler(
            Lagerfehler::Inventur, QStringLiteral("Die Buchungseinheit %1 befindet sich in der Inventur.").arg(buchungsID));
}

// --- posting types ---------------------------------------------------------------------------

void buchungsartenSperren(db::UnitOfWork& unit, qint32 mandant, const std::set<qint32>& buchungsarten)
{
    QVariantList werte { mandant };
    for (const qint32 id : buchungsarten) {
        if (id != 0)
            werte.append(id);
    }
    // Only Mandant is in the list, so no row names a posting type and there is nothing to lock.
    if (werte.size() == 1)
        return;
    // The lock a foreign key's check takes: it blocks FOR UPDATE and DELETE of the row, not a
    // change of its other columns.
    const db::RowSet da = unit.query(QStringLiteral("SELECT BuchungsartID FROM Buchungsarten WHERE Mandant = ? AND "
                                                    "BuchungsartID IN (")
            + platzhalter(werte.size() - 1) + QStringLiteral(") ORDER BY BuchungsartID") + unit.db().dialect().forKeyShare(),
        werte);
    // The set holds each id once, so equal counts mean that all were found. The search for the
    // missing one below runs only on failure.
    if (da.size() == werte.size() - 1)
        return;
    QSet<qint64> gefunden;
    for (const db::Row r : da)
        gefunden.insert(r.integer(QStringLiteral("BuchungsartID")));
    // Starts at 1 because the first value is Mandant. For the ids 3 and 7 with only 3 found, the
    // error names 7.
    for (qsizetype i = 1; i < werte.size(); ++i) {
        if (!gefunden.contains(werte.at(i).toLongLong()))
            throw Lagerfehler(Lagerfehler::BuchungNichtMoeglich,
                QStringLiteral("Die Buchungsart %1 gibt es nicht mehr.").arg(werte.at(i).toLongLong()));
    }
}

// --- journal -------------------------------------------------------------------------------

const QString kBewegungEinfuegen = QStringLiteral(
    "INSERT INTO Lagerbewegungen (Mandant, BewegungsID, BuchungsartID, BuchungsID, ArtikelNr, StandortID, LagerID, "
    "LagerbereichID, LagerzoneID, Stellplatz, Charge, Verfalldatum, AnbruchJN, BelegNr, BelegPosition, Belegdatum, Menge, "
    "Reserviermenge, Vormerkungen, Sperrmenge, Quarantaenemenge, Buchungstext, MengeneinheitID, DatumBuchung, Anwender)");

// Puts the quantity into the one column its kind names and 0 into the other four. A blocked
// receipt of 12.5 is journaled under Sperrmenge alone with Menge 0, although anwenden also raises
// Lagerbestand for that kind.
QVariantList bewegungsWerte(const Session& session, qint64 bewegungsID, const Bewegung& b)
{
    Decimal spalte[5]; // Menge, Reserviermenge, Vormerkungen, Sperrmenge, Quarantaenemenge
    bool mitMenge = true;
    switch (b.art) {
    case Art::Reservierung:
        spalte[1] = b.menge;
        break;
    case Art::Vormerkung:
        spalte[2] = b.menge;
        break;
    case Art::Sperrbestand:
        spalte[3] = b.menge;
        break;
    case Art::Quarantaene:
        spalte[4] = b.menge;
        break;
    case Art::Frei:
        spalte[0] = b.menge;
        break;
    default:
        // Kinds without a case, such as Sperre, leave all five quantity columns NULL, which keeps
        // them distinct from a quantity of 0.
        mitMenge = false;
    }
    const auto menge = [&](int i) { return mitMenge ? wert(spalte[i]) : QVariant(); };
    return { b.mandant, bewegungsID, b.buchungsartID, b.buchungsID, b.artikelNr, idOderNull(b.ort.standortID),
        idOderNull(b.ort.lagerID), idOderNull(b.ort.lagerbereichID), idOderNull(b.ort.lagerzoneID),
        textOderNull(b.ort.stellplatz), textOderNull(b.charge), datumOderNull(b.verfalldatum), b.anbruch, b.belegNr,
        b.belegPosition, b.belegdatum.isValid() ? b.belegdatum : QDate::currentDate(), menge(0), menge(1), menge(2), menge(3),
        menge(4), textOderNull(b.buchungstext), idOderNull(b.mengeneinheitID), QDateTime::currentDateTime(),
        session.strAnwender };
}

void bewegungSchreiben(const Session& session, db::UnitOfWork& unit, qint64 bewegungsID, const Bewegung& b)
{
    try {
        unit.exec(kBewegungEinfuegen
                + QStringLiteral(" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            bewegungsWerte(session, bewegungsID, b));
    } catch (const db::DbError& e) {
        if (e.transient() || e.category() == db::ErrorCategory::ConnectionFailed)
            throw; // a deadlock runs the caller's unit again; a lost connection is told as such
        // Any other database error becomes a Lagerfehler that carries the log-book function and
        // text along with the original error, so the caller can tell a failed journal row from
        // other failures.
        throw Lagerfehler::Datenbank(
            Lagerfehler::JournalFehlt, kFunktionLagerbewegung, QStringLiteral("Fehler beim schreiben der Lagerbewegung"), e);
    }
}

void transportSchreiben(db::UnitOfWork& unit, qint32 mandant, qint64 buchungsID, qint64 transportID)
{
    // 0 means the posting belongs to no transport, so no log row is written.
    if (transportID == 0)
        return;
    try {
        unit.exec(QStringLiteral("INSERT INTO Transportprotokoll (Mandant, TransportID, BuchungsID) VALUES (?, ?, ?)"),
            { mandant, transportID, buchungsID });
    } catch (const db::DbError& e) {
        if (e.transient() || e.category() == db::ErrorCategory::ConnectionFailed)
            throw; // a deadlock runs the caller's unit again; a lost connection is told as such
        throw Lagerfehler::Datenbank(
            Lagerfehler::TransportFehlt, kFunktionTransportprotokoll, QStringLiteral("Fehler beim schreiben des Protokolls"), e);
    }
}

// `anzahl` consecutive numbers of a range, drawn in the caller's unit of work; returns the first.
qint64 nummernZiehen(db::UnitOfWork& unit, qint32 mandant, const QString& schluessel, qint64 anzahl)
{
    return db::NumberRanges::drawBlock(unit, mandant, schluessel, anzahl);
}

// 3 gives "?, ?, ?" and 0 gives an empty text, so a caller building an IN list has to rule out the
// empty case itself.
QString platzhalter(qsizetype n)
{
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i)
        marks.append(QStringLiteral("?"));
    return marks.join(QStringLiteral(", "));
}

// The scratch rows of the session's user with these numbers, in the order of their numbers.
QList<std::pair<qint64, db::RowSet>> scratchLesen(const Session& s, db::UnitOfWork& unit, const QList<qint64>& ids)
{
    QList<std::pair<qint64, db::RowSet>> chunks;
    constexpr qsizetype kChunk = 500;
    // With 1200 ids the chunks start at 0, 500 and 1000, and the last one holds 200. The start
    // index is returned with each chunk so that its rows can be related to their part of ids.
    for (qsizetype from = 0; from < ids.size(); from += kChunk) {
        const QList<qint64> part = ids.mid(from, kChunk);
        QVariantList params { s.lngMandant, s.strAnwender };
        for (qint64 id : part)
            params.append(id);
        chunks.append({ from,
            unit.query(QStringLiteral("SELECT * FROM tmpLagerbuchung WHERE Mandant = ? AND Anwender = ? AND tmpBuchungsID IN (")
                    + platzhalter(part.size()) + QStringLiteral(") ORDER BY tmpBuchungsID") + forUpdate(unit),
                params) });
    }
    return chunks;
}

} // namespace tarvik::warehouse::modLagerbuchung::bestand
