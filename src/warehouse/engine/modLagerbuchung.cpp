#include "warehouse/engine/modLagerbuchung.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/NumberRanges.h"
#include "db/Procedures.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "warehouse/engine/Erfassung.h"
#include "warehouse/engine/modEinkauf.h"

#include <QDateTime>
#include <QSet>
#include <map>
#include <set>
#include <tuple>

namespace tarvik::warehouse::modLagerbuchung {

namespace {

// --- values --------------------------------------------------------------------------------

Decimal zahl(const QVariant& v)
{
    const std::optional<Decimal> d = Decimal::fromVariant(v);
    return d ? d->rounded(4, Rounding::HalfEven) : Decimal();
}

// A quantity as it is bound: its exact C text (the engines take it for their NUMERIC columns).
QVariant wert(const Decimal& d)
{
    return d.rounded(4, Rounding::HalfEven).toString();
}

QVariant betrag(const Decimal& d)
{
    return d.rounded(2, Rounding::HalfEven).toString();
}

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

QString forUpdate(db::UnitOfWork& unit)
{
    return unit.db().dialect().forUpdate();
}

// --- the five quantity columns of totals and batch accounts ----------------------------------

struct Summen {
    Decimal lagerbestand;
    Decimal reserviermenge;
    Decimal vormerkungen;
    Decimal sperrmenge;
    Decimal quarantaenemenge;
};

Summen summenAus(const db::Row& r)
{
    return { zahl(r.value(QStringLiteral("Lagerbestand"))), zahl(r.value(QStringLiteral("Reserviermenge"))),
        zahl(r.value(QStringLiteral("Vormerkungen"))), zahl(r.value(QStringLiteral("Sperrmenge"))),
        zahl(r.value(QStringLiteral("Quarantaenemenge"))) };
}

// Adds a signed quantity by kind. Blocking and quarantine move stock within the total and never
// go below zero.
void anwenden(Summen& s, const Decimal& menge, Art art)
{
    const Decimal m = gerundet(menge);
    switch (art) {
    case Art::Reservierung:
        s.reserviermenge = gerundet(s.reserviermenge + m);
        break;
    case Art::Vormerkung:
        s.vormerkungen = gerundet(s.vormerkungen + m);
        break;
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
    default:
        break;
    }
}

const QString kSummenSpalten = QStringLiteral("Lagerbestand, Reserviermenge, Vormerkungen, Sperrmenge, Quarantaenemenge");

Summen artikelLesen(db::UnitOfWork& unit, qint32 mandant, const QString& artikelNr)
{
    const db::RowSet rs = unit.query(QStringLiteral("SELECT ") + kSummenSpalten
            + QStringLiteral(" FROM ArtikelstammLager WHERE Mandant = ? AND ArtikelNr = ?") + forUpdate(unit),
        { mandant, artikelNr });
    if (rs.isEmpty())
        throw Lagerfehler(Lagerfehler::BuchungNichtMoeglich,
            QStringLiteral("Der Artikel %1 hat keine Lagerdaten (ArtikelstammLager).").arg(db::quotedValue(artikelNr)));
    return summenAus(rs.first());
}

void artikelSchreiben(db::UnitOfWork& unit, qint32 mandant, const QString& artikelNr, const Summen& s)
{
    unit.exec(QStringLiteral("UPDATE ArtikelstammLager SET Lagerbestand = ?, Reserviermenge = ?, Vormerkungen = ?, "
                             "Sperrmenge = ?, Quarantaenemenge = ? WHERE Mandant = ? AND ArtikelNr = ?"),
        { wert(s.lagerbestand), wert(s.reserviermenge), wert(s.vormerkungen), wert(s.sperrmenge), wert(s.quarantaenemenge),
            mandant, artikelNr });
}

struct Charge {
    Summen summen;
    bool neu = false;
    QDate verfalldatum;
    QString chargeLieferant;
};

Charge chargeLesen(db::UnitOfWork& unit, qint32 mandant, const QString& artikelNr, const QString& charge)
{
    const db::RowSet rs = unit.query(QStringLiteral("SELECT ") + kSummenSpalten
            + QStringLiteral(" FROM Chargenkonto WHERE Mandant = ? AND ArtikelNr = ? AND Charge = ?") + forUpdate(unit),
        { mandant, artikelNr, charge });
    Charge c;
    if (rs.isEmpty())
        c.neu = true; // a new batch starts at zero
    else
        c.summen = summenAus(rs.first());
    return c;
}

void chargeSchreiben(db::UnitOfWork& unit, qint32 mandant, const QString& artikelNr, const QString& charge, const Charge& c)
{
    const Summen& s = c.summen;
    if (c.neu) {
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

struct Platz {
    bool vorhanden = false;
    bool inventur = false;
    Decimal max;
    Decimal belegt;
};

Platz platzLesen(db::UnitOfWork& unit, qint32 mandant, const Lagerort& ort)
{
    Platz p;
    if (ort.stellplatz.isEmpty())
        return p;
    const db::RowSet rs = unit.query(QStringLiteral("SELECT GewichtMax, GewichtBelegt, InventurJN FROM Stellplaetze "
                                                    "WHERE Mandant = ? AND LagerID = ? AND LagerbereichID = ? "
                                                    "AND LagerzoneID = ? AND Stellplatz = ?")
            + forUpdate(unit),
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
    if (g > Decimal() && p.inventur)
        throw Lagerfehler(Lagerfehler::Inventur,
            QStringLiteral("Der Stellplatz %1 befindet sich in der Inventur.").arg(db::quotedValue(ort.stellplatz)));
    Decimal neu = gerundet(p.belegt + g);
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
    Decimal frei = gerundet(p.max - p.belegt);
    if (frei <= Decimal())
        frei = Decimal();
    unit.exec(QStringLiteral("UPDATE Stellplaetze SET GewichtBelegt = ?, GewichtFrei = ? WHERE Mandant = ? AND LagerID = ? "
                             "AND LagerbereichID = ? AND LagerzoneID = ? AND Stellplatz = ?"),
        { wert(p.belegt), wert(frei), mandant, ort.lagerID, ort.lagerbereichID, ort.lagerzoneID, ort.stellplatz });
}

Lagerort ortAus(const db::Row& r)
{
    return { qint32(r.integer(QStringLiteral("StandortID"))), qint32(r.integer(QStringLiteral("LagerID"))),
        qint32(r.integer(QStringLiteral("LagerbereichID"))), qint32(r.integer(QStringLiteral("LagerzoneID"))),
        r.text(QStringLiteral("Stellplatz")) };
}

// --- units -----------------------------------------------------------------------------------

const QString kEinheitLesen = QStringLiteral(
    "SELECT ArtikelNr, Charge, Menge, Ursprungsmenge, Gewicht, Reserviermenge, Sperrmenge, Quarantaenemenge, AnbruchJN, "
    "AnzahlAnbruch, InventurJN, StandortID, LagerID, LagerbereichID, LagerzoneID, Stellplatz "
    "FROM Buchungseinheiten WHERE Mandant = ? AND BuchungsID = ?");

db::RowSet einheitLesen(db::UnitOfWork& unit, qint32 mandant, qint64 buchungsID)
{
    return unit.query(kEinheitLesen + forUpdate(unit), { mandant, buchungsID });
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
    return frei(r) - zahl(r.value(QStringLiteral("Reserviermenge")));
}

// Takes quantity and weight (positive values) off a unit that was read locked; the unit's rules
// for broken and empty units apply.
void einheitMindern(db::UnitOfWork& unit, qint32 mandant, qint64 buchungsID, const db::Row& r, const Decimal& menge,
    const Decimal& gewicht, const Decimal& reservierung)
{
    const Decimal vorher = zahl(r.value(QStringLiteral("Menge")));
    Decimal neuMenge = gerundet(vorher - menge);
    Decimal neuGewicht = gerundet(zahl(r.value(QStringLiteral("Gewicht"))) - gewicht);
    bool anbruch = r.boolean(QStringLiteral("AnbruchJN"));
    qint64 anzahlAnbruch = r.integer(QStringLiteral("AnzahlAnbruch"));
    const QVariant ursprung = r.value(QStringLiteral("Ursprungsmenge"));
    if (!db::values::isNull(ursprung) && neuMenge < zahl(ursprung)) {
        anbruch = true;
        anzahlAnbruch = 1;
    }
    if (neuMenge > Decimal() && neuGewicht > Decimal())
        anbruch = true;
    if (neuGewicht <= Decimal())
        neuGewicht = Decimal();
    if (neuMenge <= Decimal()) {
        neuMenge = Decimal();
        neuGewicht = Decimal();
    }
    Decimal neuReserviert = gerundet(zahl(r.value(QStringLiteral("Reserviermenge"))) - reservierung);
    if (neuReserviert <= Decimal())
        neuReserviert = Decimal();
    const qint64 n
        = unit.exec(QStringLiteral("UPDATE Buchungseinheiten SET Menge = ?, Gewicht = ?, Reserviermenge = ?, "
                                   "AnbruchJN = ?, AnzahlAnbruch = ? WHERE Mandant = ? AND BuchungsID = ? AND Menge = ?"),
            { wert(neuMenge), wert(neuGewicht), wert(neuReserviert), anbruch, anzahlAnbruch, mandant, buchungsID, wert(vorher) });
    if (n != 1)
        throw Lagerfehler(
            Lagerfehler::KeineFreieMenge, QStringLiteral("Die Buchungseinheit %1 wurde inzwischen geändert.").arg(buchungsID));
}

void inventurPruefen(const db::Row& r, qint64 buchungsID)
{
    if (r.boolean(QStringLiteral("InventurJN")))
        throw Lagerfehler(
            Lagerfehler::Inventur, QStringLiteral("Die Buchungseinheit %1 befindet sich in der Inventur.").arg(buchungsID));
}

// --- journal -------------------------------------------------------------------------------

const QString kBewegungEinfuegen = QStringLiteral(
    "INSERT INTO Lagerbewegungen (Mandant, BewegungsID, BuchungsartID, BuchungsID, ArtikelNr, StandortID, LagerID, "
    "LagerbereichID, LagerzoneID, Stellplatz, Charge, Verfalldatum, AnbruchJN, BelegNr, BelegPosition, Belegdatum, Menge, "
    "Reserviermenge, Vormerkungen, Sperrmenge, Quarantaenemenge, Buchungstext, MengeneinheitID, DatumBuchung, Anwender)");

// A journal row's values in the order of kBewegungEinfuegen's columns.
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
        throw Lagerfehler(Lagerfehler::JournalFehlt, QStringLiteral("Fehler beim schreiben der Lagerbewegung"), e.description());
    }
}

void transportSchreiben(db::UnitOfWork& unit, qint32 mandant, qint64 buchungsID, qint64 transportID)
{
    if (transportID == 0)
        return;
    try {
        unit.exec(QStringLiteral("INSERT INTO Transportprotokoll (Mandant, TransportID, BuchungsID) VALUES (?, ?, ?)"),
            { mandant, transportID, buchungsID });
    } catch (const db::DbError& e) {
        throw Lagerfehler(Lagerfehler::TransportFehlt, QStringLiteral("Fehler beim schreiben des Protokolls"), e.description());
    }
}

// `anzahl` consecutive numbers of a range, drawn in the caller's unit of work; returns the first.
qint64 nummernZiehen(db::UnitOfWork& unit, qint32 mandant, const QString& schluessel, qint64 anzahl)
{
    return db::NumberRanges::drawBlock(unit, mandant, schluessel, anzahl);
}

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

} // namespace

Decimal gerundet(const Decimal& value)
{
    return value.rounded(4, Rounding::HalfEven);
}

// --- totals, batches, bins, units ------------------------------------------------------------

void ArtikelstammLagerBuchen(
    const Session& session, db::UnitOfWork& unit, const QString& artikelNr, const Decimal& menge, Art art)
{
    Summen s = artikelLesen(unit, session.lngMandant, artikelNr);
    anwenden(s, menge, art);
    artikelSchreiben(unit, session.lngMandant, artikelNr, s);
}

void Chargenkonto(db::UnitOfWork& unit, qint32 mandant, const QString& artikelNr, const Decimal& menge, const QString& charge,
    const QDate& verfalldatum, Art art, const QString& chargeLieferant)
{
    if (charge.isEmpty())
        return;
    Charge c = chargeLesen(unit, mandant, artikelNr, charge);
    c.verfalldatum = verfalldatum;
    c.chargeLieferant = chargeLieferant;
    anwenden(c.summen, menge, art);
    chargeSchreiben(unit, mandant, artikelNr, charge, c);
}

void StellplatzAktualisieren(db::UnitOfWork& unit, qint32 mandant, const Lagerort& ort, const Decimal& gewicht)
{
    Platz p = platzLesen(unit, mandant, ort);
    platzAnwenden(p, ort, gewicht);
    platzSchreiben(unit, mandant, ort, p);
}

void StellplatzKorrigieren(db::UnitOfWork& unit, qint32 mandant, const Lagerort& ort, const Decimal& gewicht)
{
    Platz p = platzLesen(unit, mandant, ort);
    if (!p.vorhanden)
        return;
    p.belegt = gerundet(p.belegt + gerundet(gewicht));
    if (p.belegt <= Decimal())
        p.belegt = Decimal();
    platzSchreiben(unit, mandant, ort, p);
}

void BuchungseinheitAbbuchen(
    const Session& session, db::UnitOfWork& unit, qint64 buchungsID, const Decimal& menge, const Decimal& gewicht)
{
    const db::RowSet rs = einheitLesen(unit, session.lngMandant, buchungsID);
    if (rs.isEmpty())
        throw Lagerfehler(Lagerfehler::KeineFreieMenge, QStringLiteral("Die Buchungseinheit %1 gibt es nicht.").arg(buchungsID));
    const db::Row r = rs.first();
    inventurPruefen(r, buchungsID);
    const Decimal nimmt = -gerundet(menge);
    const Decimal verfuegbar = unreserviert(r);
    if (nimmt > verfuegbar)
        throw Lagerfehler(Lagerfehler::KeineFreieMenge,
            QStringLiteral("Die Buchungseinheit %1 hat nur %2 frei und unreserviert; entnommen werden sollten %3.")
                .arg(QString::number(buchungsID), verfuegbar.toString(), nimmt.toString()));
    einheitMindern(unit, session.lngMandant, buchungsID, r, nimmt, -gerundet(gewicht), Decimal());
}

Decimal BuchungseinheitSperren(const Session& session, db::UnitOfWork& unit, qint64 buchungsID, const Decimal& menge, Art art)
{
    if (art != Art::Sperre && art != Art::QuarantaeneSperre)
        return {};
    const qint32 mandant = session.lngMandant;
    const db::RowSet rs = einheitLesen(unit, mandant, buchungsID);
    if (rs.isEmpty())
        throw Lagerfehler(Lagerfehler::KeineFreieMenge, QStringLiteral("Die Buchungseinheit %1 gibt es nicht.").arg(buchungsID));
    const db::Row r = rs.first();
    inventurPruefen(r, buchungsID);
    const QString spalte = art == Art::Sperre ? QStringLiteral("Sperrmenge") : QStringLiteral("Quarantaenemenge");
    const Decimal bisher = zahl(r.value(spalte));
    Decimal m = gerundet(menge);
    if (m > Decimal()) {
        // a block takes at most what is free and not reserved; nothing of that left is a refusal
        const Decimal verfuegbar = unreserviert(r);
        if (verfuegbar <= Decimal())
            throw Lagerfehler(Lagerfehler::KeineFreieMenge,
                QStringLiteral("Die Buchungseinheit %1 hat nichts frei und unreserviert zu sperren.").arg(buchungsID));
        if (m > verfuegbar)
            m = verfuegbar;
    }
    if (m < Decimal() && -m > bisher)
        m = -bisher; // a release returns at most what is blocked
    unit.exec(
        QStringLiteral("UPDATE Buchungseinheiten SET ") + spalte + QStringLiteral(" = ? WHERE Mandant = ? AND BuchungsID = ?"),
        { wert(bisher + m), mandant, buchungsID });
    const QString artikel = r.text(QStringLiteral("ArtikelNr"));
    ArtikelstammLagerBuchen(session, unit, artikel, m, art);
    Chargenkonto(unit, mandant, artikel, m, r.text(QStringLiteral("Charge")), {}, art);
    return m;
}

// --- journal, transport log, services --------------------------------------------------------

qint64 Lagerbewegung(const Session& session, db::UnitOfWork& unit, const Bewegung& bewegung)
{
    qint64 id = 0;
    try {
        id = db::NumberRanges::drawNext(unit, bewegung.mandant, QStringLiteral("LGBW"));
    } catch (const db::DbError& e) {
        throw Lagerfehler(Lagerfehler::JournalFehlt, QStringLiteral("Fehler beim schreiben der Lagerbewegung"), e.description());
    }
    bewegungSchreiben(session, unit, id, bewegung);
    return id;
}

qint64 Lagerbewegungen(const Session& session, db::UnitOfWork& unit, const QList<Bewegung>& bewegungen)
{
    if (bewegungen.isEmpty())
        return 0;
    db::NumberRanges::NumberedRows zeilen { kBewegungEinfuegen, 1, true, {} };
    zeilen.rows.reserve(size_t(bewegungen.size()));
    for (const Bewegung& b : bewegungen)
        zeilen.rows.push_back(bewegungsWerte(session, 0, b));
    try {
        return db::NumberRanges::drawInto(
            unit, bewegungen.first().mandant, QStringLiteral("LGBW"), bewegungen.size(), { zeilen });
    } catch (const db::DbError& e) {
        throw Lagerfehler(Lagerfehler::JournalFehlt, QStringLiteral("Fehler beim schreiben der Lagerbewegung"), e.description());
    }
}

void LagerbewegungenProtokollieren(
    const Session& session, db::UnitOfWork& unit, Art art, qint64 vonBuchungsID, qint64 bisBuchungsID, qint64 ersteBewegungsID)
{
    const qint64 anzahl = bisBuchungsID - vonBuchungsID + 1;
    if (anzahl <= 0)
        return;
    db::RowSet rs;
    try {
        rs = unit.db().call(QStringLiteral("zrp_mod_LG_LagerbewegungTmpLagerbuchung"),
            { { QStringLiteral("@Anwender"), session.strAnwender }, { QStringLiteral("@BuchungsID"), vonBuchungsID },
                { QStringLiteral("@Mandant"), session.lngMandant }, { QStringLiteral("@BuchungsIDBis"), bisBuchungsID } });
    } catch (const db::DbError& e) {
        throw Lagerfehler(Lagerfehler::JournalFehlt, QStringLiteral("Fehler beim schreiben der Lagerbewegung"), e.description());
    }
    if (rs.size() != anzahl)
        throw Lagerfehler(Lagerfehler::JournalFehlt,
            QStringLiteral("Für %1 der %2 Buchungseinheiten fehlen die Zeilen der Lagerbewegung.")
                .arg(anzahl - rs.size())
                .arg(anzahl));
    qint64 nr = 0;
    for (const db::Row r : rs) {
        Bewegung b;
        b.mandant = qint32(r.integer(QStringLiteral("Mandant")));
        b.buchungsartID = qint32(r.integer(QStringLiteral("BuchungsartID")));
        b.buchungsID = r.integer(QStringLiteral("BuchungsID"));
        b.artikelNr = r.text(QStringLiteral("ArtikelNr"));
        b.menge = zahl(r.value(QStringLiteral("Menge")));
        b.art = art;
        b.mengeneinheitID = qint32(r.integer(QStringLiteral("MengeneinheitID")));
        b.ort = ortAus(r);
        b.charge = r.text(QStringLiteral("Charge"));
        b.verfalldatum = r.date(QStringLiteral("Verfalldatum")).date();
        b.buchungstext = r.text(QStringLiteral("Buchungstext"));
        b.anbruch = r.integer(QStringLiteral("AnzahlAnbruch")) != 0;
        b.belegNr = r.integer(QStringLiteral("BelegNr"));
        b.belegPosition = r.integer(QStringLiteral("BelegPosition"));
        b.belegdatum = r.date(QStringLiteral("Belegdatum")).date();
        bewegungSchreiben(session, unit, ersteBewegungsID + nr, b);
        ++nr;
    }
}

void Transportprotokoll(db::UnitOfWork& unit, qint32 mandant, qint64 buchungsID, qint64 transportID)
{
    transportSchreiben(unit, mandant, buchungsID, transportID);
}

qint64 Transportprotokolle(db::UnitOfWork& unit, qint32 mandant, const QList<qint64>& buchungsIDs)
{
    if (buchungsIDs.isEmpty())
        return 0;
    db::NumberRanges::NumberedRows zeilen { QStringLiteral("INSERT INTO Transportprotokoll (Mandant, TransportID, BuchungsID)"),
        1, true, {} };
    zeilen.rows.reserve(size_t(buchungsIDs.size()));
    for (const qint64 id : buchungsIDs)
        zeilen.rows.push_back({ mandant, 0, id });
    try {
        return db::NumberRanges::drawInto(unit, mandant, QStringLiteral("Trans"), buchungsIDs.size(), { zeilen });
    } catch (const db::DbError& e) {
        throw Lagerfehler(Lagerfehler::TransportFehlt, QStringLiteral("Fehler beim schreiben des Protokolls"), e.description());
    }
}

Decimal EinheitenAktualisieren(
    const Session& session, db::UnitOfWork& unit, qint64 buchungsID, const QString& artikelNr, const Decimal& menge, Art art)
{
    if (art != Art::Reservierung && art != Art::Lieferung)
        throw Lagerfehler(Lagerfehler::BuchungNichtMoeglich,
            QStringLiteral("Eine Buchungseinheit wird nur reserviert (Art 0) oder geliefert (Art 5), nicht mit Art %1.")
                .arg(byteOf(art)));
    const qint32 mandant = session.lngMandant;
    const db::RowSet rs = einheitLesen(unit, mandant, buchungsID);
    if (rs.isEmpty() || rs.first().text(QStringLiteral("ArtikelNr")) != artikelNr)
        throw Lagerfehler(Lagerfehler::KeineFreieMenge,
            QStringLiteral("Die Buchungseinheit %1 des Artikels %2 gibt es nicht.")
                .arg(QString::number(buchungsID), db::quotedValue(artikelNr)));
    const db::Row r = rs.first();
    const QString charge = r.text(QStringLiteral("Charge"));
    const Decimal reserviert = zahl(r.value(QStringLiteral("Reserviermenge")));
    const Decimal m = gerundet(menge);

    if (art == Art::Reservierung) {
        Decimal bewegt = m;
        if (m > Decimal()) {
            const Decimal verfuegbar = frei(r) - reserviert;
            if (m > verfuegbar)
                throw Lagerfehler(Lagerfehler::ReservierungZuGross,
                    QStringLiteral("Die Buchungseinheit %1 hat nur %2 verfügbar; reserviert werden sollten %3.")
                        .arg(QString::number(buchungsID), verfuegbar.toString(), m.toString()));
        } else if (-m > reserviert) {
            bewegt = -reserviert; // a release gives back at most what is reserved
        }
        if (bewegt.isZero())
            return bewegt;
        const qint64 n = unit.exec(QStringLiteral("UPDATE Buchungseinheiten SET Reserviermenge = ? "
                                                  "WHERE Mandant = ? AND BuchungsID = ? AND Menge = ?"),
            { wert(reserviert + bewegt), mandant, buchungsID, wert(zahl(r.value(QStringLiteral("Menge")))) });
        if (n != 1)
            throw Lagerfehler(Lagerfehler::ReservierungZuGross,
                QStringLiteral("Die Buchungseinheit %1 wurde inzwischen geändert.").arg(buchungsID));
        ArtikelstammLagerBuchen(session, unit, artikelNr, bewegt, Art::Reservierung);
        Chargenkonto(unit, mandant, artikelNr, bewegt, charge, {}, Art::Reservierung);
        return bewegt;
    }

    // Delivery: quantity, reservation and the unit's share of the weight leave unit, article,
    // batch and bin.
    inventurPruefen(r, buchungsID);
    if (m <= Decimal())
        return {};
    if (m > frei(r))
        throw Lagerfehler(Lagerfehler::KeineFreieMenge,
            QStringLiteral("Die Buchungseinheit %1 hat nur %2 frei; geliefert werden sollten %3.")
                .arg(QString::number(buchungsID), frei(r).toString(), m.toString()));
    const Decimal bestand = zahl(r.value(QStringLiteral("Menge")));
    const Decimal gewicht = zahl(r.value(QStringLiteral("Gewicht")));
    const Decimal anteil = m == bestand ? gewicht : (gewicht * m).divided(bestand, 4, Rounding::HalfEven);
    const Decimal reservierung = m < reserviert ? m : reserviert;
    einheitMindern(unit, mandant, buchungsID, r, m, anteil, reservierung);
    // The article's totals read and written once for both.
    Summen summen = artikelLesen(unit, mandant, artikelNr);
    anwenden(summen, -m, Art::Frei);
    if (!reservierung.isZero())
        anwenden(summen, -reservierung, Art::Reservierung);
    artikelSchreiben(unit, mandant, artikelNr, summen);
    Chargenkonto(unit, mandant, artikelNr, -m, charge, {}, Art::Frei);
    if (!reservierung.isZero())
        Chargenkonto(unit, mandant, artikelNr, -reservierung, charge, {}, Art::Reservierung);
    StellplatzAktualisieren(unit, mandant, ortAus(r), -anteil);
    return m;
}

Decimal BestandVerfuegbar(db::Database& db, qint32 mandant, const QString& artikelNr, qint32 standortID, qint32 lagerID)
{
    const db::RowSet rs = db.call(QStringLiteral("zrp_mod_LG_BestandChargenLager"),
        { { QStringLiteral("@Mandant"), mandant }, { QStringLiteral("@ArtikelNr"), artikelNr },
            { QStringLiteral("@StandortID"), standortID }, { QStringLiteral("@LagerID"), lagerID } });
    Decimal summe;
    for (const db::Row r : rs)
        summe += zahl(r.value(QStringLiteral("Menge"))) - zahl(r.value(QStringLiteral("Sperrmenge")))
            - zahl(r.value(QStringLiteral("Vormerkungen"))) - zahl(r.value(QStringLiteral("Quarantaenemenge")))
            - zahl(r.value(QStringLiteral("Reserviermenge")));
    return summe;
}

void ArtikelLetzteBestellung(db::UnitOfWork& unit, qint32 mandant, qint64 bestellNr, const QString& artikelNr,
    const Decimal& bestellwert, const Decimal& gewicht)
{
    // inside the caller's unit of work (the procedure's own unit joins it)
    unit.db().call(QStringLiteral("zrp_ArtikelstammEinkaufLetzteBestellung"),
        { { QStringLiteral("@Mandant"), mandant }, { QStringLiteral("@ArtikelNr"), artikelNr },
            { QStringLiteral("@BestellNr"), bestellNr }, { QStringLiteral("@Bestellwert"), betrag(bestellwert) },
            { QStringLiteral("@Rechnungswert"), 0 }, { QStringLiteral("@Gewicht"), wert(gewicht) } });
}

// --- scratch list ----------------------------------------------------------------------------

namespace {

const QString kScratchInsert = QStringLiteral(
    "INSERT INTO tmpLagerbuchung (Mandant, tmpBuchungsID, Anwender, LoginNr, BuchungsID, BuchungsartID, ArtikelNr, StandortID, "
    "LagerID, LagerbereichID, LagerzoneID, Stellplatz, Charge, Verfalldatum, DatumBewegung, PackartID, VerpackungsID, "
    "MengeneinheitID, Menge, AnzahlPackart, AnzahlAnbruch, AnbruchJN, AnzahlEinheiten, Gewicht, Packartgewicht, "
    "Verpackungsgewicht, LieferantID, KundenID, BelegNr, BelegPosition, Bestelljahr, Belegdatum, Preis, Preiseinheit, "
    "GesamtPreis, WaehrungsID, ChargeLieferant, Buchungstext) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

} // namespace

QList<qint64> tmpLagerbuchung(const Session& session, db::UnitOfWork& unit, const Zugang& z, int anzahlVoll, int anzahlAnbruch)
{
    const Decimal dichte = z.dichte.isZero() ? Decimal(1) : z.dichte;
    Decimal summeVoll;
    Decimal letztesGewicht;
    QList<qint64> ids;
    for (int i = 1; i <= anzahlVoll + anzahlAnbruch; ++i) {
        const bool voll = i <= anzahlVoll;
        Decimal menge;
        Decimal gewicht;
        if (voll) {
            menge = gerundet(z.mengeProPack);
            gewicht = gerundet(z.faktorKG * dichte * z.einzelgewicht * z.mengeProPack);
            summeVoll += menge;
            letztesGewicht = gewicht;
        } else {
            menge = gerundet(z.menge - summeVoll);
            // The rest weighs what the full units leave of the whole weight (already kilograms).
            gewicht = gerundet(z.gesamtgewicht - Decimal::fromInteger(anzahlVoll) * letztesGewicht);
        }
        const qint64 id = db::NumberRanges::drawNext(unit, session.lngMandant, QStringLiteral("tmpLB"));
        const QVariant gesamt = z.mitPreiseinheit ? betrag(menge * z.preis) : QVariant(0);
        unit.exec(kScratchInsert,
            { session.lngMandant, id, session.strAnwender, session.lngLoginNr, QVariant(), idOderNull(z.buchungsartID),
                z.artikelNr, idOderNull(z.ort.standortID), idOderNull(z.ort.lagerID), idOderNull(z.ort.lagerbereichID),
                idOderNull(z.ort.lagerzoneID), textOderNull(z.ort.stellplatz), textOderNull(z.charge),
                z.charge.isEmpty() ? QVariant() : datumOderNull(z.verfalldatum), datumOderNull(z.datumBewegung),
                idOderNull(z.packartID), idOderNull(z.verpackungsID), idOderNull(z.mengeneinheitID), wert(menge),
                wert(z.mengeProPack), voll ? 0 : 1, voll ? 0 : 1, voll ? QStringLiteral("1") : QStringLiteral("0.5"),
                wert(gewicht), wert(z.packartgewicht), wert(z.verpackungsgewicht), textOderNull(z.lieferantID), QVariant(),
                z.belegNr, z.belegPosition, idOderNull(z.bestelljahr), datumOderNull(z.belegdatum), wert(z.preis),
                z.mitPreiseinheit ? wert(z.preiseinheit) : QVariant(0), gesamt,
                z.mitPreiseinheit ? idOderNull(z.waehrungsID) : QVariant(), textOderNull(z.chargeLieferant),
                textOderNull(z.buchungstext) });
        ids.append(id);
    }
    return ids;
}

qint64 tmpLagerumbuchung(const Session& session, db::UnitOfWork& unit, const Entnahme& e)
{
    const db::RowSet rs = unit.query(QStringLiteral("SELECT ArtikelNr, StandortID, LagerID, LagerbereichID, LagerzoneID, "
                                                    "Stellplatz, Charge, Verfalldatum, MengeneinheitID, ChargeLieferant "
                                                    "FROM Buchungseinheiten WHERE Mandant = ? AND BuchungsID = ?"),
        { session.lngMandant, e.buchungsID });
    if (rs.isEmpty())
        throw Lagerfehler(
            Lagerfehler::KeineFreieMenge, QStringLiteral("Die Buchungseinheit %1 gibt es nicht.").arg(e.buchungsID));
    const db::Row r = rs.first();
    const QString charge = r.text(QStringLiteral("Charge"));
    const Decimal vorzeichen = e.abgang ? Decimal(-1) : Decimal(1);
    const qint64 id = db::NumberRanges::drawNext(unit, session.lngMandant, QStringLiteral("tmpLB"));
    unit.exec(kScratchInsert,
        { session.lngMandant, id, session.strAnwender, session.lngLoginNr, e.buchungsID, idOderNull(e.buchungsartID),
            r.value(QStringLiteral("ArtikelNr")), r.value(QStringLiteral("StandortID")), r.value(QStringLiteral("LagerID")),
            r.value(QStringLiteral("LagerbereichID")), r.value(QStringLiteral("LagerzoneID")),
            r.value(QStringLiteral("Stellplatz")), textOderNull(charge),
            charge.isEmpty() ? QVariant() : r.value(QStringLiteral("Verfalldatum")), QDate::currentDate(), QVariant(), QVariant(),
            r.value(QStringLiteral("MengeneinheitID")), wert(vorzeichen * gerundet(e.menge)), QVariant(), e.anbruch ? 1 : 0,
            e.anbruch ? 1 : 0, QStringLiteral("1"), wert(vorzeichen * gerundet(e.gewicht)), QStringLiteral("0"),
            QStringLiteral("0"), QVariant(), QVariant(), e.belegNr, e.belegPosition, QVariant(), QVariant(), wert(e.preis),
            QStringLiteral("0"), betrag(e.gesamtPreis), QVariant(), r.value(QStringLiteral("ChargeLieferant")),
            textOderNull(e.buchungstext) });
    return id;
}

void TmpEinheitStellplatzSetzen(const Session& session, db::UnitOfWork& unit, qint64 tmpBuchungsID, const Lagerort& ort)
{
    if (!ort.stellplatz.isEmpty() && platzLesen(unit, session.lngMandant, ort).inventur)
        throw Lagerfehler(Lagerfehler::Inventur,
            QStringLiteral("Der Stellplatz %1 befindet sich in der Inventur.").arg(db::quotedValue(ort.stellplatz)));
    unit.exec(QStringLiteral("UPDATE tmpLagerbuchung SET StandortID = ?, LagerID = ?, LagerbereichID = ?, LagerzoneID = ?, "
                             "Stellplatz = ? WHERE Mandant = ? AND tmpBuchungsID = ? AND Anwender = ?"),
        { idOderNull(ort.standortID), idOderNull(ort.lagerID), idOderNull(ort.lagerbereichID), idOderNull(ort.lagerzoneID),
            textOderNull(ort.stellplatz), session.lngMandant, tmpBuchungsID, session.strAnwender });
}

void TmpLagerortSetzen(const Session& session, db::UnitOfWork& unit, const Lagerort& ort)
{
    if (!ort.stellplatz.isEmpty() && platzLesen(unit, session.lngMandant, ort).inventur)
        throw Lagerfehler(Lagerfehler::Inventur,
            QStringLiteral("Der Stellplatz %1 befindet sich in der Inventur.").arg(db::quotedValue(ort.stellplatz)));
    unit.exec(QStringLiteral("UPDATE tmpLagerbuchung SET StandortID = ?, LagerID = ?, LagerbereichID = ?, LagerzoneID = ?, "
                             "Stellplatz = ? WHERE Mandant = ? AND Anwender = ? AND LoginNr = ? AND Menge > 0"),
        { idOderNull(ort.standortID), idOderNull(ort.lagerID), idOderNull(ort.lagerbereichID), idOderNull(ort.lagerzoneID),
            textOderNull(ort.stellplatz), session.lngMandant, session.strAnwender, session.lngLoginNr });
}

Decimal StellplatzGewichtGeplant(const Session& session, db::Database& db, const Lagerort& ort, const Decimal& gewicht)
{
    const QVariant summe = db.scalar(QStringLiteral("SELECT SUM(Gewicht) FROM tmpLagerbuchung WHERE Mandant = ? AND LagerID = ? "
                                                    "AND LagerbereichID = ? AND LagerzoneID = ? AND Stellplatz = ?"),
        { session.lngMandant, ort.lagerID, ort.lagerbereichID, ort.lagerzoneID, ort.stellplatz });
    return gerundet(zahl(summe) + gewicht);
}

bool LagerzoneHatStellplaetze(db::Database& db, qint32 mandant, const Lagerort& ort)
{
    return !db::values::isNull(db.scalar(QStringLiteral("SELECT 1 FROM Stellplaetze WHERE Mandant = ? AND LagerID = ? "
                                                        "AND LagerbereichID = ? AND LagerzoneID = ? LIMIT 1"),
        { mandant, ort.lagerID, ort.lagerbereichID, ort.lagerzoneID }));
}

void TmpLagerbuchungLoeschen(const Session& session, db::UnitOfWork& unit)
{
    unit.exec(QStringLiteral("DELETE FROM tmpLagerbuchung WHERE Mandant = ? AND Anwender = ? AND LoginNr = ?"),
        { session.lngMandant, session.strAnwender, session.lngLoginNr });
}

void TmpLagerbuchungEinheitLoeschen(const Session& session, db::UnitOfWork& unit, qint64 tmpBuchungsID)
{
    unit.exec(QStringLiteral("DELETE FROM tmpLagerbuchung WHERE Mandant = ? AND tmpBuchungsID = ? AND Anwender = ?"),
        { session.lngMandant, tmpBuchungsID, session.strAnwender });
}

QList<qint64> TmpZeilen(const Session& session, db::Database& db)
{
    QList<qint64> ids;
    for (const db::Row r : db.query(QStringLiteral("SELECT tmpBuchungsID FROM tmpLagerbuchung WHERE Mandant = ? AND Anwender = ? "
                                                   "AND LoginNr = ? ORDER BY tmpBuchungsID"),
             { session.lngMandant, session.strAnwender, session.lngLoginNr }))
        ids.append(r.integer(QStringLiteral("tmpBuchungsID")));
    return ids;
}

// --- commit ------------------------------------------------------------------------------------

namespace {

const QString kEinheitEinfuegen = QStringLiteral(
    "INSERT INTO Buchungseinheiten (Mandant, BuchungsID, BuchungsartID, ArtikelNr, StandortID, LagerID, LagerbereichID, "
    "LagerzoneID, Stellplatz, Charge, Verfalldatum, DatumBewegung, PackartID, VerpackungsID, MengeneinheitID, AnzahlPackart, "
    "Menge, Ursprungsmenge, Sperrmenge, Quarantaenemenge, AnbruchJN, AnzahlAnbruch, AnzahlEinheiten, Gewicht, "
    "Packartgewicht, Verpackungsgewicht, LieferantID, KundenID, BelegNr, BelegPosition, Belegdatum, Preis, Preiseinheit, "
    "GesamtPreis, WaehrungsID, ChargeLieferant, Buchungstext, Anwender) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// One scratch row as the commit uses it.
struct Zeile {
    db::Row row;
    QString artikelNr;
    QString charge;
    Decimal menge;
    Decimal gewicht;
    Lagerort ort;
    QDate verfall;
    qint64 quelle = 0; // the source unit of an issue or a transfer-out
};

using PlatzSchluessel = std::tuple<qint32, qint32, qint32, QString>;

// The commit inside its unit of work, taking its locks in the one order of every stock routine
// (modLagerbuchung.h): scratch rows, units, articles, batches, bins, purchase orders, and the
// number ranges last.
Buchungsergebnis buchen(const Session& session, db::UnitOfWork& unit, const QList<qint64>& ids, const Buchung& buchung,
    const QList<Chargennummer>& chargennummern)
{
    const qint32 mandant = session.lngMandant;
    Buchungsergebnis ergebnis;

    // The scratch rows, locked: a second commit of the same rows waits here and then finds
    // them gone.
    const auto scratch = scratchLesen(session, unit, ids);
    QList<Zeile> zeilen;
    for (const auto& chunk : scratch) {
        for (const db::Row r : chunk.second) {
            Zeile z { r, r.text(QStringLiteral("ArtikelNr")), r.text(QStringLiteral("Charge")),
                zahl(r.value(QStringLiteral("Menge"))), zahl(r.value(QStringLiteral("Gewicht"))), ortAus(r),
                r.date(QStringLiteral("Verfalldatum")).date() };
            const qint64 quelle = r.integer(QStringLiteral("BuchungsID"));
            if (quelle != 0 && z.menge < Decimal())
                z.quelle = quelle;
            zeilen.append(z);
        }
    }
    if (zeilen.size() != ids.size())
        throw Lagerfehler(Lagerfehler::BuchungNichtMoeglich,
            QStringLiteral("%1 der %2 Positionen gibt es nicht mehr.").arg(ids.size() - zeilen.size()).arg(ids.size()));

    // Units, articles, batches and bins, each kind in the order of its keys.
    std::set<qint64> quellen;
    std::map<QString, Summen> artikel;
    std::map<std::pair<QString, QString>, Charge> chargen;
    std::map<PlatzSchluessel, std::pair<Lagerort, Platz>> plaetze;
    for (const Zeile& z : std::as_const(zeilen)) {
        if (z.quelle != 0)
            quellen.insert(z.quelle);
        artikel.emplace(z.artikelNr, Summen());
        if (!z.charge.isEmpty()) {
            Charge c;
            c.verfalldatum = z.verfall;
            c.chargeLieferant = z.row.text(QStringLiteral("ChargeLieferant"));
            chargen.emplace(std::make_pair(z.artikelNr, z.charge), c); // the first row's expiry counts
        }
        if (!z.ort.stellplatz.isEmpty())
            plaetze.emplace(PlatzSchluessel { z.ort.lagerID, z.ort.lagerbereichID, z.ort.lagerzoneID, z.ort.stellplatz },
                std::make_pair(z.ort, Platz()));
    }
    for (qint64 quelle : quellen)
        einheitLesen(unit, mandant, quelle);
    for (auto& [nummer, summen] : artikel)
        summen = artikelLesen(unit, mandant, nummer);
    for (auto& [schluessel, charge] : chargen) {
        Charge gelesen = chargeLesen(unit, mandant, schluessel.first, schluessel.second);
        gelesen.verfalldatum = charge.verfalldatum;
        gelesen.chargeLieferant = charge.chargeLieferant;
        charge = gelesen;
    }
    for (auto& [schluessel, platz] : plaetze)
        platz.second = platzLesen(unit, mandant, platz.first);

    // Row by row: the issue from the source unit, the totals in memory, the bin check and the
    // purchase-order position.
    std::map<std::tuple<qint32, QString, qint64, qint32>, bool> bestellungen;
    for (const Zeile& z : std::as_const(zeilen)) {
        if (z.quelle != 0)
            BuchungseinheitAbbuchen(session, unit, z.quelle, z.menge, z.gewicht.isNegative() ? z.gewicht : Decimal());
        anwenden(artikel.at(z.artikelNr), z.menge, buchung.art);
        if (!z.charge.isEmpty())
            anwenden(chargen.at({ z.artikelNr, z.charge }).summen, z.menge, buchung.art);
        if (!z.ort.stellplatz.isEmpty())
            platzAnwenden(plaetze.at({ z.ort.lagerID, z.ort.lagerbereichID, z.ort.lagerzoneID, z.ort.stellplatz }).second, z.ort,
                z.gewicht);

        const QString lieferant = z.row.text(QStringLiteral("LieferantID"));
        const qint64 belegNr = z.row.integer(QStringLiteral("BelegNr"));
        const qint64 belegPosition = z.row.integer(QStringLiteral("BelegPosition"));
        if (!lieferant.isEmpty() && belegNr != 0 && belegPosition != 0) {
            qint32 jahr = qint32(z.row.integer(QStringLiteral("Bestelljahr")));
            if (jahr == 0)
                jahr = z.row.date(QStringLiteral("Belegdatum")).date().year();
            const modEinkauf::Bestellposition position { mandant, z.ort.standortID, lieferant, belegNr, jahr, belegPosition };
            if (modEinkauf::EKBestellpositionLieferung(unit, position, z.menge, z.gewicht))
                bestellungen[{ z.ort.standortID, lieferant, belegNr, jahr }] = true;
            else
                ergebnis.warnungen.append(Lagerfehler::BestellpositionFehlt);
            ArtikelLetzteBestellung(
                unit, mandant, belegNr, z.artikelNr, zahl(z.row.value(QStringLiteral("GesamtPreis"))), z.gewicht);
        }
    }

    for (const auto& [nummer, summen] : artikel)
        artikelSchreiben(unit, mandant, nummer, summen);
    for (const auto& [schluessel, charge] : chargen)
        chargeSchreiben(unit, mandant, schluessel.first, schluessel.second, charge);
    for (const auto& [schluessel, platz] : plaetze)
        platzSchreiben(unit, mandant, platz.first, platz.second);
    for (const auto& [bestellung, ja] : bestellungen) {
        Q_UNUSED(ja);
        modEinkauf::BestellStatusUeberpruefen(
            unit, mandant, std::get<0>(bestellung), std::get<1>(bestellung), std::get<2>(bestellung), std::get<3>(bestellung));
    }

    // The number ranges last, in the order of their keys.
    const qint64 ersteEinheit = nummernZiehen(unit, mandant, QStringLiteral("BuEin"), zeilen.size());
    const qint64 ersteBewegung
        = buchung.protokollierung ? nummernZiehen(unit, mandant, QStringLiteral("LGBW"), zeilen.size()) : 0;
    ergebnis.transportID = buchung.transport ? nummernZiehen(unit, mandant, QStringLiteral("Trans"), 1) : 0;

    qint64 nr = 0;
    for (const Zeile& z : std::as_const(zeilen)) {
        const db::Row& r = z.row;
        const qint64 buchungsID = ersteEinheit + nr;
        const bool positiv = z.menge > Decimal();
        const QVariant sperr = positiv && buchung.art == Art::Sperrbestand ? wert(z.menge) : QVariant();
        const QVariant quar = positiv && buchung.art == Art::Quarantaene ? wert(z.menge) : QVariant();
        unit.exec(kEinheitEinfuegen,
            { mandant, buchungsID, r.value(QStringLiteral("BuchungsartID")), z.artikelNr, r.value(QStringLiteral("StandortID")),
                r.value(QStringLiteral("LagerID")), r.value(QStringLiteral("LagerbereichID")),
                r.value(QStringLiteral("LagerzoneID")), textOderNull(z.ort.stellplatz), textOderNull(z.charge),
                r.value(QStringLiteral("Verfalldatum")), r.value(QStringLiteral("DatumBewegung")),
                r.value(QStringLiteral("PackartID")), r.value(QStringLiteral("VerpackungsID")),
                r.value(QStringLiteral("MengeneinheitID")), r.value(QStringLiteral("AnzahlPackart")), wert(z.menge),
                wert(z.menge), sperr, quar, r.integer(QStringLiteral("AnbruchJN")), r.integer(QStringLiteral("AnzahlAnbruch")),
                r.value(QStringLiteral("AnzahlEinheiten")), wert(z.gewicht), r.value(QStringLiteral("Packartgewicht")),
                r.value(QStringLiteral("Verpackungsgewicht")), textOderNull(r.text(QStringLiteral("LieferantID"))),
                r.value(QStringLiteral("KundenID")), r.value(QStringLiteral("BelegNr")), r.value(QStringLiteral("BelegPosition")),
                r.value(QStringLiteral("Belegdatum")), r.value(QStringLiteral("Preis")), r.value(QStringLiteral("Preiseinheit")),
                r.value(QStringLiteral("GesamtPreis")), r.value(QStringLiteral("WaehrungsID")),
                r.value(QStringLiteral("ChargeLieferant")), r.value(QStringLiteral("Buchungstext")), session.strAnwender });
        transportSchreiben(unit, mandant, buchungsID, ergebnis.transportID);
        ergebnis.buchungsIDs.append(buchungsID);
        ++nr;
    }
    // The journal rows of the new units, as the journal procedure gives them.
    if (buchung.protokollierung)
        LagerbewegungenProtokollieren(session, unit, buchung.art, ersteEinheit, ersteEinheit + nr - 1, ersteBewegung);

    for (qsizetype from = 0; from < ids.size(); from += 500) {
        const QList<qint64> part = ids.mid(from, 500);
        QVariantList params { mandant };
        for (qint64 id : part)
            params.append(id);
        unit.exec(QStringLiteral("DELETE FROM tmpLagerbuchung WHERE Mandant = ? AND tmpBuchungsID IN (")
                + platzhalter(part.size()) + QStringLiteral(")"),
            params);
    }
    // A posted batch number raises its key's counter, so it is not proposed again.
    for (const Chargennummer& c : chargennummern) {
        const auto zaehler = c.chargenschluesselID > 0 ? Chargenzaehler(c.charge) : std::nullopt;
        if (zaehler)
            db::NumberRanges::writeBatch(unit, mandant, c.chargenschluesselID, *zaehler);
    }
    return ergebnis;
}

} // namespace

Buchungsergebnis Buchungseinheiten(
    const Session& session, db::Database& db, const Buchung& buchung, const QList<Chargennummer>& chargennummern)
{
    QList<qint64> ids = buchung.tmpBuchungsIDs;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    if (ids.isEmpty())
        throw Lagerfehler(Lagerfehler::BuchungNichtMoeglich, QStringLiteral("Es gibt keine Position zu buchen."));
    try {
        return db::UnitOfWork::retrying(
            db, [&](db::UnitOfWork& unit) { return buchen(session, unit, ids, buchung, chargennummern); });
    } catch (const db::DbError& e) {
        throw Lagerfehler(Lagerfehler::BuchungNichtMoeglich,
            QStringLiteral("Fehler beim schreiben der Tabelle Buchungseinheiten"), e.description());
    }
}

// --- base data -------------------------------------------------------------------------------

void BasisdatenAnlegen(db::UnitOfWork& unit, qint32 mandant, const QString& anwender)
{
    struct Typ {
        qint32 id;
        const char* name;
        const char* beschreibung;
        bool zugang, abgang, umbuchung, anzeigen, sperre, protokoll, transport, ek, vk, ds, system;
    };
    static const Typ typen[] = {
        { 1, "Umbuchung Zugang", "Eingehende Einheit einer Umbuchung", true, false, false, false, false, true, false, false,
            false, false, true },
        { 2, "Umbuchung Abgang", "Ausgehende Einheit einer Umbuchung", false, true, false, false, false, true, false, false,
            false, false, true },
        { 3, "Lieferung Verkauf", "Auslieferung eines Lieferscheins", false, true, false, false, false, true, true, false, true,
            false, true },
        { 4, "Wareneingang", "Zugang in den freien Bestand", true, false, false, true, false, true, false, true, false, false,
            false },
        { 5, "Wareneingang gesperrt", "Zugang in den gesperrten Bestand", true, false, false, true, true, true, false, true,
            false, false, false },
        { 6, "Umbuchung", "Umlagerung zwischen Lagerorten", true, true, true, true, false, true, true, false, false, false,
            false },
        { 7, "Entnahme", "Abgang aus dem Bestand", false, true, false, true, false, true, false, false, false, true, false },
        { 8, "Wareneingang aus Bestellung", "Zugang zu einer Bestellposition", true, false, false, true, false, true, false, true,
            false, false, true },
    };
    const QDateTime jetzt = QDateTime::currentDateTime();
    for (const Typ& t : typen) {
        if (!db::values::isNull(unit.scalar(
                QStringLiteral("SELECT 1 FROM Buchungsarten WHERE Mandant = ? AND BuchungsartID = ?"), { mandant, t.id })))
            continue;
        unit.exec(
            QStringLiteral("INSERT INTO Buchungsarten (Mandant, BuchungsartID, DatumAnlage, Anwender, Buchungsart, Beschreibung, "
                           "ZugangJN, AbgangJN, UmbuchungJN, AnzeigenJN, WareneingangssperreJN, ProtokollierungJN, "
                           "TransportBestJN, EKPreisJN, VKPreisJN, DSPreisJN, SystemJN) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            { mandant, t.id, jetzt, anwender, QString::fromUtf8(t.name), QString::fromUtf8(t.beschreibung), t.zugang, t.abgang,
                t.umbuchung, t.anzeigen, t.sperre, t.protokoll, t.transport, t.ek, t.vk, t.ds, t.system });
    }
    db::NumberRanges::write(unit, mandant, QStringLiteral("Buch"), 8);
}

} // namespace tarvik::warehouse::modLagerbuchung
