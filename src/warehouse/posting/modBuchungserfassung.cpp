/*
 * Maps the rows that stored procedures return to plain values for the posting windows, and passes
 * their writes on to the posting engine in lb. The usual path is to pick a tab from the posting
 * type's flags, read units or batches, write scratch rows, give them a place and post them with
 * Verbuchen. Those scratch rows live in the database and are the only state the steps share, so a
 * step finds just what earlier ones have committed. AbgangBuchen takes a shorter path and writes
 * and posts its single row in one call.
 */
#include "warehouse/posting/modBuchungserfassung.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/Procedures.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "warehouse/engine/Lagerfehler.h"

namespace tarvik::warehouse::modBuchungserfassung {

namespace {

// Text must stay within Latin-1: an umlaut saved as UTF-8 would turn into two characters, and the
// name would no longer match its column or parameter.
QString S(const char* text)
{
    return QString::fromLatin1(text);
}

// Shared by the transfer, issue, block and release lists, so it has to cope with result sets that
// differ in their columns.
Einheit einheit(const db::Row& r)
{
    Einheit e;
    e.buchungsID = r.integer(S("BuchungsID"));
    e.menge = r.decimal(S("Menge"));
    e.gesperrt = r.decimal(S("SMenge"));
    e.quarantaene = r.decimal(S("QMenge"));
    e.reserviert = r.decimal(S("Reserviermenge"));
    // The transfer procedures deliver FreieMenge with reserved stock already deducted; the block
    // and release procedure has no such column, so the value is worked out here without that
    // deduction. With 100 in stock, 10 blocked, 5 quarantined and 20 reserved, a transfer list
    // shows 65 and a block list 85.
    e.frei = r.has(S("FreieMenge")) ? r.decimal(S("FreieMenge")) : e.menge - e.gesperrt - e.quarantaene;
    e.gewicht = r.decimal(S("Gewicht"));
    e.faktorKG = r.decimal(S("UmrechnungsfaktorKG"), Decimal(1));
    e.preis = r.decimal(S("Preis"));
    e.charge = r.text(S("Charge")).trimmed();
    e.verfalldatum = r.date(S("Verfalldatum")).date();
    e.mengeneinheitID = qint32(r.integer(S("MengeneinheitID")));
    e.mengeneinheit = r.text(S("Mengeneinheit")).trimmed();
    e.anbruch = r.boolean(S("AnbruchJN"));
    // Filled by position: the four numbers have the same type, so swapping two of them would still
    // compile and put the unit in the wrong place.
    e.ort = { qint32(r.integer(S("StandortID"))), qint32(r.integer(S("LagerID"))), qint32(r.integer(S("LagerbereichID"))),
        qint32(r.integer(S("LagerzoneID"))), r.text(S("Stellplatz")).trimmed() };
    e.standort = r.text(S("Name1")).trimmed();
    e.lager = r.text(S("Lager")).trimmed();
    e.lagerbereich = r.text(S("Lagerbereich")).trimmed();
    e.lagerzone = r.text(S("Lagerzone")).trimmed();
    e.chargeLieferant = r.text(S("ChargeLieferant")).trimmed();
    return e;
}

} // namespace

std::optional<Buchungsartflags> BuchungsartAuswerten(db::Database& db, qint32 mandant, qint32 buchungsartID)
{
    const db::RowSet rs
        = db.call(S("zrp_BuchungsartenAuswerten"), { { S("@BuchungsartID"), buchungsartID }, { S("@Mandant"), mandant } });
    if (rs.isEmpty())
        return std::nullopt;
    const db::Row r = rs.first();
    Buchungsartflags f;
    f.wareneingangssperre = r.boolean(S("WareneingangssperreJN"));
    f.umbuchung = r.boolean(S("UmbuchungJN"));
    f.abgang = r.boolean(S("AbgangJN"));
    f.zugang = r.boolean(S("ZugangJN"));
    f.transportBest = r.boolean(S("TransportBestJN"));
    f.dsPreis = r.boolean(S("DSPreisJN"));
    f.ekPreis = r.boolean(S("EKPreisJN"));
    f.vkPreis = r.boolean(S("VKPreisJN"));
    f.protokollierung = r.boolean(S("ProtokollierungJN"));
    // NULL becomes -1, which keeps "no blocking reason" distinct from an id read from the row.
    f.sperrgrundID = r.isNull(S("SperrgrundID")) ? -1 : qint32(r.integer(S("SperrgrundID")));
    return f;
}

// Works on the flags alone, without the database. If no rule applies, the tab stays Keiner.
Reiterwahl ReiterWaehlen(qint32 buchungsartID, const Buchungsartflags& f)
{
    Reiterwahl w;
    w.preiseFrei = f.ekPreis;
    // Copied from the transfer flag, not derived from the tab: a pure issue opens the Umbuchung
    // tab too, but with this still false.
    w.umbuchung = f.umbuchung;
    if (f.zugang && !f.abgang)
        w.reiter = Reiter::Zugang;
    if (f.umbuchung || f.abgang)
        w.reiter = Reiter::Umbuchung;
    // Has to come last: an order type flagged as both receipt and transfer has just been given the
    // Umbuchung tab and is brought back to Zugang here.
    if (buchungsartID == lb::Buchungsart::Bestellung && f.zugang) {
        w.reiter = Reiter::Zugang;
        w.ausBestellung = true;
    }
    return w;
}

std::optional<Artikelgewicht> ArtikelgewichtLesen(db::Database& db, qint32 mandant, const QString& artikelNr)
{
    const db::RowSet rs = db.call(S("zrp_Artikelgewicht"), { { S("@Mandant"), mandant }, { S("@ArtikelNr"), artikelNr } });
    if (rs.isEmpty())
        return std::nullopt;
    const db::Row r = rs.first();
    Artikelgewicht g;
    g.dichteJN = r.boolean(S("DichteJN"));
    // An article without a density counts as 1.
    g.dichte = r.isNull(S("Dichte")) ? Decimal(1) : r.decimal(S("Dichte"));
    g.gewicht.gewicht = r.decimal(S("Gewicht"));
    g.gewicht.mengeneinheitID = qint32(r.integer(S("MengeneinheitID")));
    // The procedure hands a missing factor through as NULL, whereas the unit lists replace it with
    // 1 in their SQL. The field then keeps its own default.
    if (!r.isNull(S("UmrechnungsfaktorKG")))
        g.gewicht.faktorKG = r.decimal(S("UmrechnungsfaktorKG"));
    return g;
}

std::pair<qint32, qint32> ArtikelpackmittelLesen(db::Database& db, qint32 mandant, const QString& artikelNr)
{
    const db::RowSet rs = db.call(S("zrp_Artikelpackmittel"), { { S("@Mandant"), mandant }, { S("@ArtikelNr"), artikelNr } });
    if (rs.isEmpty())
        return { 0, 0 };
    const db::Row r = rs.first();
    // Pack first, packaging second; both are plain numbers, so callers depend on this order.
    return { qint32(r.integer(S("PackmittelID"))), qint32(r.integer(S("VerpackungsID"))) };
}

QList<Charge> ChargenLesen(db::Database& db, qint32 mandant, const QString& artikelNr)
{
    QList<Charge> out;
    for (const db::Row r : db.call(S("zrp_mod_LG_ArtikelCharge"), { { S("@Mandant"), mandant }, { S("@ArtikelNr"), artikelNr } }))
        out.append({ r.text(S("Charge")).trimmed(), r.date(S("Verfalldatum")).date(), r.text(S("ChargeLieferant")).trimmed() });
    return out;
}

// Units arrive in the order the procedures sort them: earliest expiry first, those without expiry
// last, then by movement date and id.
QList<Einheit> EinheitenLesen(
    db::Database& db, qint32 mandant, const QString& artikelNr, bool chargeJN, const QString& charge, const QDate& verfall)
{
    db::RowSet rs;
    // With chargeJN set and an empty batch, the batch procedure drops its batch condition, so
    // units of every batch come back.
    if (chargeJN) {
        db::Params p { { S("@Mandant"), mandant }, { S("@ArtikelNr"), artikelNr }, { S("@Charge"), charge } };
        // Left out, the parameter falls back to its NULL default and any expiry matches. A valid
        // date matches that whole day, whatever time of day is stored.
        if (verfall.isValid())
            p.set(S("@Verfalldatum"), verfall);
        rs = db.call(S("zrp_mod_LG_ArtikelUmbuchenCharge"), p);
    } else {
        rs = db.call(S("zrp_mod_LG_ArtikelUmbuchen"), { { S("@Mandant"), mandant }, { S("@ArtikelNr"), artikelNr } });
    }
    QList<Einheit> out;
    for (const db::Row r : rs)
        out.append(einheit(r));
    return out;
}

QList<Einheit> FreigabeEinheitenLesen(
    db::Database& db, qint32 mandant, const QString& artikelNr, qint32 standortID, qint32 lagerID, Freigabeliste liste)
{
    QList<Einheit> out;
    for (const db::Row r : db.call(S("zrp_mod_LG_ArtikelFreigabe"),
             { { S("@Mandant"), mandant }, { S("@ArtikelNr"), artikelNr }, { S("@StandortID"), standortID },
                 { S("@LagerID"), lagerID }, { S("@bytArt"), static_cast<quint8>(liste) } }))
        out.append(einheit(r));
    return out;
}

// Neither quantity nor bin is filtered, so rows still without a bin are listed as well. They come
// in ascending order of tmpBuchungsID.
QList<Zeile> ZeilenLesen(const Session& session, db::Database& db)
{
    QList<Zeile> out;
    for (const db::Row r : db.call(S("zrp_tmpLagerbuchung"),
             { { S("@Anwender"), session.strAnwender }, { S("@Mandant"), session.lngMandant },
                 { S("@LoginNr"), session.lngLoginNr } })) {
        Zeile z;
        z.tmpBuchungsID = r.integer(S("tmpBuchungsID"));
        z.artikelNr = r.text(S("ArtikelNr")).trimmed();
        z.ort = { qint32(r.integer(S("StandortID"))), qint32(r.integer(S("LagerID"))), qint32(r.integer(S("LagerbereichID"))),
            qint32(r.integer(S("LagerzoneID"))), r.text(S("Stellplatz")).trimmed() };
        z.standort = r.text(S("Name1")).trimmed();
        z.lager = r.text(S("Lager")).trimmed();
        z.lagerbereich = r.text(S("Lagerbereich")).trimmed();
        z.lagerzone = r.text(S("Lagerzone")).trimmed();
        z.charge = r.text(S("Charge")).trimmed();
        z.verfalldatum = r.date(S("Verfalldatum")).date();
        z.gewicht = r.decimal(S("Gewicht"));
        z.menge = r.decimal(S("Menge"));
        z.mengeneinheitID = qint32(r.integer(S("MengeneinheitID")));
        z.mengeneinheit = r.text(S("Mengeneinheit")).trimmed();
        out.append(z);
    }
    return out;
}

// Both switches choose between exclusive groups: teilbelegt false yields only empty bins, true
// only loaded ones with capacity left, and mixed bins never appear together with the others. A
// window that wants both groups has to call twice. The bin name inside zone is ignored.
QList<Stellplatz> StellplaetzeLesen(
    const Session& session, db::Database& db, const lb::Lagerort& zone, bool teilbelegt, bool mischstellplatz)
{
    QList<Stellplatz> out;
    for (const db::Row r : db.call(S("zrp_StellplaetzeLagerbuchung"),
             { { S("@LagerID"), zone.lagerID }, { S("@StandortID"), zone.standortID },
                 { S("@LagerbereichID"), zone.lagerbereichID }, { S("@LagerzoneID"), zone.lagerzoneID },
                 { S("@Mandant"), session.lngMandant }, { S("@bolFrei"), teilbelegt }, { S("@bolSperreJN"), false },
                 { S("@bolInventurJN"), false }, { S("@bolMischstellplatzJN"), mischstellplatz } }))
        out.append({ r.text(S("Stellplatz")).trimmed(), r.decimal(S("GewichtFrei")), r.decimal(S("GewichtBelegt")),
            r.decimal(S("GewichtMax")) });
    return out;
}

QList<qint64> ZugangUebernehmen(const Session& session, db::Database& db, const lb::Zugang& zugang, const lb::Aufteilung& a)
{
    return db::UnitOfWork::retrying(
        db, [&](db::UnitOfWork& unit) { return lb::tmpLagerbuchung(session, unit, zugang, a.anzahlVoll, a.anzahlAnbruch); });
}

// All takes share one unit of work, so a refusal of the last one also undoes the rows of those
// before it.
QList<qint64> UmbuchungUebernehmen(const Session& session, db::Database& db, const QList<lb::Entnahme>& zeilen)
{
    return db::UnitOfWork::retrying(db, [&](db::UnitOfWork& unit) {
        // Must be created inside the lambda, which runs again after a deadlock. If the third of
        // three takes hits one, a list kept outside would end up with five ids, two of them for
        // rows that were rolled back.
        QList<qint64> ids;
        for (const lb::Entnahme& e : zeilen)
            ids.append(lb::tmpLagerumbuchung(session, unit, e));
        return ids;
    });
}

lb::Buchungsergebnis AbgangBuchen(
    const Session& session, db::Database& db, const lb::Entnahme& entnahme, bool protokollierung, bool transport)
{
    // Stands outside the try block: if this write fails, there is no committed row to delete.
    const qint64 id
        = db::UnitOfWork::retrying(db, [&](db::UnitOfWork& unit) { return lb::tmpLagerumbuchung(session, unit, entnahme); });
    try {
        // Only this id is passed, so other scratch rows of the log-in stay unposted, unlike in
        // Verbuchen.
        return lb::Buchungseinheiten(session, db, { { id }, lb::Art::Frei, protokollierung, transport });
    } catch (...) {
        // the refused issue leaves no row behind for a later posting to pick up
        db::UnitOfWork::retrying(db, [&](db::UnitOfWork& unit) { lb::TmpLagerbuchungEinheitLoeschen(session, unit, id); });
        // Rethrows the original exception with its type intact, after the cleanup has committed in
        // its own unit of work.
        throw;
    }
}

void LagerortSetzen(const Session& session, db::Database& db, const lb::Lagerort& ort, bool ohneStellplatz)
{
    db::UnitOfWork::retrying(db, [&](db::UnitOfWork& unit) { lb::TmpLagerortSetzen(session, unit, ort, ohneStellplatz); });
}

// Does not consult StellplatzPasst; a caller that wants its answer has to ask before calling this.
void StellplatzSetzen(const Session& session, db::Database& db, qint64 tmpBuchungsID, const lb::Lagerort& ort)
{
    db::UnitOfWork::retrying(
        db, [&](db::UnitOfWork& unit) { lb::TmpEinheitStellplatzSetzen(session, unit, tmpBuchungsID, ort); });
}

void ZeileLoeschen(const Session& session, db::Database& db, qint64 tmpBuchungsID)
{
    db::UnitOfWork::retrying(db, [&](db::UnitOfWork& unit) { lb::TmpLagerbuchungEinheitLoeschen(session, unit, tmpBuchungsID); });
}

void ZeilenLoeschen(const Session& session, db::Database& db)
{
    db::UnitOfWork::retrying(db, [&](db::UnitOfWork& unit) { lb::TmpLagerbuchungLoeschen(session, unit); });
}

// The caller supplies frei, which is not read again here, and an exact fit is accepted. If both
// flags are set, aufDiesem decides.
bool StellplatzPasst(const Session& session, db::Database& db, const lb::Lagerort& platz, const Decimal& frei,
    const Decimal& gewicht, bool aufDiesem, bool aufAnderem)
{
    // Placing a row again on the bin it lies on: the row itself is planned there already.
    if (aufDiesem)
        return lb::StellplatzGewichtGeplant(session, db, platz, Decimal()).isZero() && frei >= gewicht;
    if (aufAnderem)
        return frei >= gewicht;
    // Here the engine adds the row's weight to what is planned. With 500 kg free, 350 planned and
    // a row of 200, the sum of 550 is refused, while the same row coming from another bin would
    // pass, as only its 200 is compared.
    return frei >= lb::StellplatzGewichtGeplant(session, db, platz, gewicht);
}

// The scratch rows are looked up at the moment of the call, so what gets posted is what the table
// holds then, not what a window last displayed. Nothing is deleted here when the posting throws.
lb::Buchungsergebnis Verbuchen(const Session& session, db::Database& db, lb::Art art, bool protokollierung, bool transport,
    const QList<lb::Chargennummer>& chargennummern)
{
    return lb::Buchungseinheiten(session, db, { lb::TmpZeilen(session, db), art, protokollierung, transport }, chargennummern);
}

// Sign and kind are handed on as given. Callers should go on with the returned quantity, since it
// can differ from the one requested.
Decimal Sperren(const Session& session, db::Database& db, qint64 buchungsID, const Decimal& menge, lb::Art art)
{
    return db::UnitOfWork::retrying(
        db, [&](db::UnitOfWork& unit) { return lb::BuchungseinheitSperren(session, unit, buchungsID, menge, art); });
}

} // namespace tarvik::warehouse::modBuchungserfassung
