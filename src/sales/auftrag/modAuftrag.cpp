/*
 * Creates order heads, writes and deletes positions, and cuts ordered or reserved quantities, in
 * every case within a unit of work. Heads and positions go through the same record rows as the
 * order window: schreiben builds one save request, its hooks let PositionVorbereiten check and
 * complete the line before it is written, and pruefen turns an unsuccessful outcome into an
 * exception. An order needs its head first, because PositionSpeichern refuses an order without a
 * number. The two cutting routines work with their own SQL instead, so they keep the derived
 * columns and the reserved flags in step themselves.
 */
#include "sales/auftrag/modAuftrag.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/RowSet.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
#include "sales/Verkaufsstatus.h"
#include "sales/auftrag/frmAuftrag.h"
#include "sales/modVerkauf.h"
#include "services/document/Amounts.h"
#include "services/frame/RecordRows.h"
#include "services/frame/Ungespeichert.h"
#include "services/frame/WindowSettings.h"
#include "warehouse/engine/Lagerfehler.h"

#include <QDateTime>
#include <QStringList>

namespace tarvik::sales::modAuftrag {

namespace {

namespace frame = services::frame;

// Indexed by Textspalte() and in the same order as the last eight names of kKopfSpalten.
// Kopf::texte is appended in its own order, so changing the order in one place stores texts under
// the wrong column.
const char* const kTextspalten[kAnzahlTexte] = { "Auftragskopftext", "AuftragsFusstext", "Packscheinkopftext",
    "PackscheinFusstext", "Lieferscheinkopftext", "LieferscheinFusstext", "Rechnungkopftext", "RechnungFusstext" };

// An empty text is stored as NULL; a text of blanks only is not empty here and is stored as it is.
QVariant textOderNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}
// Dates go to the database as midnight of the day, and an invalid QDate, the form of a date not
// entered, becomes NULL.
QVariant datum(const QDate& d)
{
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
}
// A box without a choice may deliver NULL or an empty text; both become NULL. An id of 0 passes
// unchanged.
QVariant idOderNull(const QVariant& id)
{
    return db::values::isNull(id) || id.toString().isEmpty() ? QVariant() : id;
}

// The columns every save of a head writes, in the order of kopfWerte().
const QStringList kKopfSpalten { QStringLiteral("SachbearbeiterMandantID"), QStringLiteral("SachbearbeiterKundeID"),
    QStringLiteral("TourSpeditionID"), QStringLiteral("LieferKW"), QStringLiteral("LiefertermintextID"),
    QStringLiteral("AuftragsartID"), QStringLiteral("LieferadresseKundeID"), QStringLiteral("ZahlungsbedingungID"),
    QStringLiteral("ZahlungsartID"), QStringLiteral("LieferbedingungID"), QStringLiteral("VersandartID"),
    QStringLiteral("AussendienstID"), QStringLiteral("Bestelldatum"), QStringLiteral("Liefertermin"),
    QStringLiteral("Versanddatum"), QStringLiteral("BestellNrKunde"), QStringLiteral("ProformarechnungJN"),
    QStringLiteral("MusterauftragJN"), QStringLiteral("FrachtkostenJN"), QStringLiteral("PreisfindungID"),
    QStringLiteral("Auftragskopftext"), QStringLiteral("AuftragsFusstext"), QStringLiteral("Packscheinkopftext"),
    QStringLiteral("PackscheinFusstext"), QStringLiteral("Lieferscheinkopftext"), QStringLiteral("LieferscheinFusstext"),
    QStringLiteral("Rechnungkopftext"), QStringLiteral("RechnungFusstext") };

// The values are matched to kKopfSpalten by place alone: 20 single values, then the document
// texts. A column added to one list must be added at the same place in the other, or every later
// value moves to the wrong column.
QVariantList kopfWerte(const Kopf& k)
{
    QVariantList v { idOderNull(k.sachbearbeiterMandantID), idOderNull(k.sachbearbeiterKundeID), idOderNull(k.tourSpeditionID),
        textOderNull(k.lieferKW), idOderNull(k.liefertermintextID), idOderNull(k.auftragsartID),
        idOderNull(k.lieferadresseKundeID), idOderNull(k.zahlungsbedingungID), idOderNull(k.zahlungsartID),
        idOderNull(k.lieferbedingungID), idOderNull(k.versandartID), idOderNull(k.aussendienstID), datum(k.bestelldatum),
        datum(k.liefertermin), datum(k.versanddatum), textOderNull(k.bestellNrKunde), k.proformarechnung, k.musterauftrag,
        k.frachtkosten, k.preisfindungID };
    // The texts must come last and in index order, since the column list ends with them.
    for (const QString& text : k.texte)
        v.append(textOderNull(text));
    return v;
}

// The columns every save of a position writes, in the order of positionsWerte().
const QStringList kPositionsSpalten { QStringLiteral("ArtikelNr"), QStringLiteral("Menge"), QStringLiteral("Preis"),
    QStringLiteral("PreisProEinheitID"), QStringLiteral("PreisProeinheit"), QStringLiteral("MengeneinheitID"),
    QStringLiteral("Rabatt"), QStringLiteral("VersandLagerID"), QStringLiteral("NaturalArtikelNr"),
    QStringLiteral("Naturalmenge"), QStringLiteral("NaturalPreis"), QStringLiteral("ZolltarifNr"), QStringLiteral("Liefertermin"),
    QStringLiteral("KontraktID"), QStringLiteral("Bemerkung"), QStringLiteral("GebindeID"), QStringLiteral("ust"),
    QStringLiteral("ReserviertJN"), QStringLiteral("NRReserviertJN"), QStringLiteral("Positionswert") };

// Keeps "nothing entered" apart from zero: NULL and an empty text give NULL, while 0 is stored as
// the number 0. Used for the natural rebate, which a position may lack.
QVariant zahlOderNull(const QVariant& v)
{
    if (db::values::isNull(v) || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
        return {};
    return db::values::decimal(v);
}

// Matched to kPositionsSpalten by place, 20 values for 20 columns. The reserved flags, the price
// unit and the position value given here are set again by PositionVorbereiten just before the line
// is written, so what that routine sets is what counts.
QVariantList positionsWerte(const Position& p, const Decimal& wert)
{
    return { p.artikelNr, p.menge, p.preis, idOderNull(p.preisProEinheitID), p.preisProeinheit, idOderNull(p.mengeneinheitID),
        p.rabatt, idOderNull(p.versandLagerID), textOderNull(p.naturalArtikelNr), zahlOderNull(p.naturalmenge),
        zahlOderNull(p.naturalPreis), textOderNull(p.zolltarifNr), datum(p.liefertermin), idOderNull(p.kontraktID),
        textOderNull(p.bemerkung), idOderNull(p.gebindeID), p.ust, p.reserviert, p.nrReserviert, wert };
}

// Column names with their values, in order.
db::ColumnValues paarweise(const QStringList& spalten, const QVariantList& werte)
{
    db::ColumnValues paare;
    // value(i) yields an invalid QVariant past the end instead of failing, so a value list that is
    // too short would go unnoticed here and leave the last columns without a value.
    for (qsizetype i = 0; i < spalten.size(); ++i)
        paare.append({ spalten.at(i), werte.value(i) });
    return paare;
}

// The rows of the order window's declaration for one order of `auftrag.mandant`: the order
// `auftrag` alone, or none to add a new one (no number yet).
class Auftragszeilen {
public:
    // The last argument opens the rows for adding when the order has no number. With a number, the
    // filter set in einschraenken leaves at most the one order, and callers test
    // main().hasCurrent() to learn whether it exists.
    Auftragszeilen(const Session& session, db::Database& db, const Auftrag& auftrag)
        : m_session(session)
        , m_settings(einschraenken(auftrag))
        , m_rows(m_session, db, m_settings, auftrag.nummer == 0)
    {
    }
    // The reference is good only as long as this object lives, so callers keep the Auftragszeilen
    // in a local variable next to it.
    frame::RecordRows& rows() { return m_rows; }

private:
    // Static because it runs in the initialiser list, before the object is complete; it works from
    // its argument alone.
    static frame::WindowSettings einschraenken(const Auftrag& a)
    {
        // The window's declaration is built once and copied on each call. Client and filter are
        // set on the copy, so one order's restriction never reaches the next.
        static const frame::WindowSettings kAuftraege = frmAuftrag::Einstellungen();
        frame::WindowSettings w = kAuftraege;
        w.mandant = a.mandant;
        if (a.nummer != 0)
            w.filter = { { QStringLiteral("AuftragsNr"), a.nummer }, { QStringLiteral("AuftragsJahr"), a.jahr } };
        return w;
    }

    // Members are initialised in the order declared here, and m_rows is built from the other two,
    // so it has to stay last. The session is kept as a copy, which lets a caller pass a temporary
    // such as Session {}.
    Session m_session;
    frame::WindowSettings m_settings;
    frame::RecordRows m_rows;
};

// A save that did not end as written: the database's refusal as its DbError (what the unit
// wrote goes with it).
void pruefen(const frame::SaveOutcome& o)
{
    // Returning without an exception means the save is complete; in the other cases this function
    // throws, so callers can go on without testing a result.
    if (o.saved())
        return;
    // The numbers thrown as SaveRefusal in ReservierteBehalten and PositionVorbereiten arrive here
    // as the outcome's message. They are tested before the general cases so that callers get an
    // Auftragsfehler they can tell apart, not a plain DbError.
    if (o.kind == frame::SaveOutcome::Kind::Refused && o.message == Auftragsfehler::ReservierungBindet)
        throw Auftragsfehler(o.message,
            QStringLiteral("The position holds reservations: its article, quantity, warehouse and natural rebate stay."));
    if (o.kind == frame::SaveOutcome::Kind::Refused && o.message == Auftragsfehler::RabattUngueltig)
        throw Auftragsfehler(o.message, QStringLiteral("A discount lies between 0 and 100 per cent."));
    // A rule of the rows' routine (the order range at its end): the refusal as it was, with its
    // message and what it names.
    if (frame::RegelAbweisung(o))
        frame::UngespeichertWerfen(o, QStringLiteral("The order was not saved"));
    // A conflict has its own kind of outcome and is mapped to the Conflict category explicitly;
    // other kinds bring their category with them. The message number is put into the text only
    // when there is no description.
    const db::ErrorCategory kategorie = o.kind == frame::SaveOutcome::Kind::Conflict ? db::ErrorCategory::Conflict : o.category;
    throw db::DbError(kategorie,
        o.description.isEmpty() ? QStringLiteral("The order was not saved (message %1).").arg(o.message) : o.description);
}

// The head (new when `auftrag` has no number) and the position `pos` in one save of the order's
// rows inside `unit`.
Positionsergebnis schreiben(const Session& session, db::UnitOfWork& unit, Auftrag& auftrag, const Kopf* kopf, qint32 standortID,
    qint32 position, const Position* pos, qint32 status)
{
    // Checked before any rows are opened, so a missing price costs no database access. A price of
    // exactly 0 is refused as well.
    if (pos && pos->preis <= Decimal())
        throw Auftragsfehler(Auftragsfehler::PreisFehlt, QStringLiteral("A position needs a price above 0."));
    // The missing number alone decides between adding and extending an order. When it is missing,
    // `kopf` is dereferenced below and must not be null: KopfAnlegen passes it, and
    // PositionSpeichern, which passes none, refuses such an order beforehand.
    const bool neu = auftrag.nummer == 0;
    Auftragszeilen zeilen(session, unit.db(), auftrag);
    frame::RecordRows& rows = zeilen.rows();
    // The filtered rows are empty when the order has been deleted in the meantime; without this
    // test a position would be saved without a head.
    if (!neu && !rows.main().hasCurrent())
        throw db::DbError(db::ErrorCategory::NoCurrentRecord,
            QStringLiteral("The order %1-%2 does not exist (any more).").arg(auftrag.jahr).arg(auftrag.nummer));
    frame::SaveRequest request;
    request.neu = neu;
    // The head is written only when it is new. Saving a position on an existing order leaves the
    // head's columns out of the request.
    request.writeMain = neu;
    // Site, customer and processing status are given only at creation, which is why they stand
    // here and not in kKopfSpalten.
    if (neu)
        request.values = paarweise(
            QStringList { QStringLiteral("StandortID"), QStringLiteral("KundenID"), QStringLiteral("Verarbeitungsstatus") }
                + kKopfSpalten,
            QVariantList { kopf->standortID, kopf->kundenID, status } + kopfWerte(*kopf));
    // These locals are captured by reference in the hooks below. That holds because rows.save()
    // runs the hooks while this function is still active; the hooks must not be kept beyond it.
    Positionsergebnis ergebnis;
    Positionsangaben angaben;
    frame::SaveHooks hooks;
    if (pos) {
        frame::LineRequest line;
        line.values = paarweise(kPositionsSpalten, positionsWerte(*pos, Positionswert(*pos)));
        line.from = position;
        line.onlyShown = true;
        request.lines = { line };
        // These details travel beside the line because PositionVorbereiten sets the matching
        // columns from them and not from the line's own values.
        angaben.preisProeinheit = pos->preisProeinheit;
        angaben.reserviert = pos->reserviert;
        angaben.nrReserviert = pos->nrReserviert;
        angaben.status = status;
        angaben.standortID = standortID;
        // PositionVorbereiten has to run first: it computes the final Positionswert, which is then
        // read back from the line for the result. A line number of 0 at this point marks a
        // position being added.
        hooks.beforeLine = [&](db::UnitOfWork& u, const QVariantList& head, frame::LineRequest& l) {
            PositionVorbereiten(u, head, l, angaben);
            ergebnis.neu = l.number == 0;
            ergebnis.positionswert = db::values::decimal(l.value(QStringLiteral("Positionswert")));
        };
        // Runs once the line is stored, so its key holds the definitive position number, also for
        // an added position. The article's last order is recorded in the same unit, with the value
        // just computed and the total weight: a quantity of 10 at a unit weight of 2.5 passes 25.
        hooks.afterLine = [&](db::UnitOfWork& u, const QVariantList& head, const QVariantList& key, const frame::LineRequest&) {
            ergebnis.position = qint32(db::values::integer(key.value(0)));
            modVerkauf::ArtikelLetzterAuftrag(u, qint32(db::values::integer(head.value(0))), db::values::integer(head.value(1)),
                pos->artikelNr, ergebnis.positionswert, pos->menge * pos->gewicht);
        };
    }
    // Everything after this line relies on the save having succeeded; if it did not, the exception
    // leaves `auftrag` without a number.
    pruefen(rows.save(request, hooks));
    // The number is assigned during the save, so it can be handed back to the caller's `auftrag`
    // only now.
    if (neu) {
        const services::frame::DocumentKey k = rows.documentKey();
        auftrag.nummer = k.nummer;
        auftrag.jahr = k.jahr;
    }
    return ergebnis;
}

// A stored position with reservation rows keeps its article, quantity and dispatch warehouse,
// and its natural-rebate article and quantity: the packing slip is made from the rows, and the
// delivery is checked against the position.
void ReservierteBehalten(db::UnitOfWork& unit, const Auftrag& auftrag, const frame::LineRequest& line)
{
    // The key is used for both queries, so its values must stay in the order of the placeholders
    // in `wo`. The position row is read with the dialect's locking clause, so it cannot change
    // between this comparison and the write.
    const QVariantList schluessel { auftrag.mandant, auftrag.nummer, auftrag.jahr, line.number };
    const QString wo = QStringLiteral(" WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ? AND Auftragsposition = ?");
    const db::RowSet rs = unit.query(
        QStringLiteral("SELECT ArtikelNr, Menge, VersandLagerID, NaturalArtikelNr, Naturalmenge FROM Auftragsposition") + wo
            + unit.db().dialect().forUpdate(),
        schluessel);
    // Without a stored row, or without reservation rows, there is nothing to protect and every
    // field may change. The flags ReserviertJN and NRReserviertJN play no part; only the rows
    // themselves count.
    if (rs.isEmpty()
        || db::values::integer(unit.scalar(QStringLiteral("SELECT COUNT(*) FROM AuftragsReservierungen") + wo, schluessel)) == 0)
        return;
    const db::Row alt = rs.first();
    // NULL and an empty text both become an empty optional, so a missing warehouse equals a
    // missing warehouse but differs from an id of 0.
    const auto id = [](const QVariant& v) {
        return db::values::isNull(v) || v.toString().isEmpty() ? std::optional<qint64>() : db::values::integer(v);
    };
    // no rebate: no article and no quantity, however the box left it (empty, Null or 0)
    const auto menge = [](const QVariant& v) {
        const bool leer = db::values::isNull(v) || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
        return leer ? Decimal() : db::values::decimal(v);
    };
    const auto text = [](const QVariant& v) { return db::values::isNull(v) ? QString() : db::values::text(v).trimmed(); };
    // Article numbers are compared as texts, so "007" and "7" differ, while quantities are
    // compared as decimals. For the rebate quantity a stored NULL and an empty box both count as 0
    // and so are equal. Price, discount, delivery date and remark are not compared and may change
    // on a reserved position.
    const bool gleich = db::values::text(line.value(QStringLiteral("ArtikelNr"))) == alt.text(QStringLiteral("ArtikelNr"))
        && db::values::decimal(line.value(QStringLiteral("Menge"))) == alt.decimal(QStringLiteral("Menge"))
        && id(line.value(QStringLiteral("VersandLagerID"))) == id(alt.value(QStringLiteral("VersandLagerID")))
        && text(line.value(QStringLiteral("NaturalArtikelNr"))) == text(alt.value(QStringLiteral("NaturalArtikelNr")))
        && menge(line.value(QStringLiteral("Naturalmenge"))) == menge(alt.value(QStringLiteral("Naturalmenge")));
    // Thrown as a SaveRefusal and not as an Auftragsfehler because this runs inside the rows'
    // save; pruefen translates it for callers that come through schreiben.
    if (!gleich)
        throw frame::SaveRefusal(Auftragsfehler::ReservierungBindet);
}

} // namespace

// Only carries the fields over to the document calculation, so that order positions are valued by
// the same routine as other document positions. Fields not set by the caller keep their defaults.
Decimal Positionswert(const Position& p)
{
    services::document::Position d;
    d.menge = p.menge;
    d.preis = p.preis;
    d.preisProEinheit = p.preisProeinheit;
    d.rabatt = p.rabatt;
    d.ust = p.ust;
    return services::document::Positionswert(d);
}

// Accepts indexes from 0 up to kAnzahlTexte - 1; for example, 2 gives "Packscheinkopftext".
// Anything outside throws, because the array would otherwise be read past its bounds.
QString Textspalte(int index)
{
    if (index < 0 || index >= kAnzahlTexte)
        throw db::DbError(db::ErrorCategory::Other, QStringLiteral("There is no document text %1.").arg(index));
    return QString::fromLatin1(kTextspalten[index]);
}

// Three steps decide the status: one given by the caller wins, an order without a type gets 10,
// and otherwise the type's AbFreigabeJN chooses 15 when set and 10 when not. PositionVorbereiten
// uses the same routine for new lines, so heads and positions follow one rule.
qint32 Anlagestatus(db::UnitOfWork& unit, const Kopf& kopf)
{
    if (kopf.status != 0)
        return kopf.status;
    if (db::values::isNull(idOderNull(kopf.auftragsartID)))
        return 10;
    const QVariant frei
        = unit.scalar(QStringLiteral("SELECT AbFreigabeJN FROM Auftragsarten WHERE Mandant = ? AND AuftragsartID = ?"),
            { kopf.mandant, kopf.auftragsartID });
    return db::values::boolean(frei) ? 15 : 10;
}

// Starts from an order that carries only its client, which puts schreiben on its path for a new
// head. No position is passed, so no line and no hook take part, and the returned order holds the
// number given during the save.
Auftrag KopfAnlegen(const Session& session, db::UnitOfWork& unit, const Kopf& kopf)
{
    Auftrag a;
    a.mandant = kopf.mandant;
    schreiben(session, unit, a, &kopf, kopf.standortID, 0, nullptr, Anlagestatus(unit, kopf));
    return a;
}

// Checks and completes a line before it is written. `kopf` is the head's key in the order client,
// number, year. Refusals are thrown as SaveRefusal, so nothing of the line is stored when a rule
// is broken.
void PositionVorbereiten(
    db::UnitOfWork& unit, const QVariantList& kopf, frame::LineRequest& line, const Positionsangaben& angaben)
{
    // Article numbers are texts, also when they hold only digits.
    for (const char* c : { "ArtikelNr", "NaturalArtikelNr" }) {
        const QVariant v = line.value(QString::fromLatin1(c));
        if (!db::values::isNull(v))
            line.set(QString::fromLatin1(c), db::values::text(v));
    }
    const Auftrag auftrag { qint32(db::values::integer(kopf.value(0))), db::values::integer(kopf.value(1)),
        qint32(db::values::integer(kopf.value(2))) };
    // A new line has no number yet and so cannot hold reservations; only a stored one is compared
    // with its row.
    if (line.number != 0)
        ReservierteBehalten(unit, auftrag, line);
    Position p;
    p.menge = db::values::decimal(line.value(QStringLiteral("Menge")));
    p.preis = db::values::decimal(line.value(QStringLiteral("Preis")));
    p.rabatt = db::values::decimal(line.value(QStringLiteral("Rabatt")));
    // A discount is a percentage of the price: from 0 to 100, never more than the price.
    if (p.rabatt < Decimal() || p.rabatt > Decimal(100))
        throw frame::SaveRefusal(Auftragsfehler::RabattUngueltig);
    // The value is worked out anew from what the line will really store, so quantity, price and
    // discount always agree with Positionswert, whatever value the line carried before.
    p.preisProeinheit = angaben.preisProeinheit;
    line.set(QStringLiteral("PreisProeinheit"), p.preisProeinheit.toVariant());
    line.set(QStringLiteral("ReserviertJN"), angaben.reserviert);
    line.set(QStringLiteral("NRReserviertJN"), angaben.nrReserviert);
    line.set(QStringLiteral("Positionswert"), Positionswert(p).toVariant());
    // Status and site are given to a line only when it is added; a later save leaves both as they
    // are stored.
    if (line.number == 0) {
        Kopf art;
        art.mandant = auftrag.mandant;
        art.auftragsartID = angaben.auftragsartID;
        art.status = angaben.status;
        line.set(QStringLiteral("Verarbeitungsstatus"), Anlagestatus(unit, art));
        line.set(QStringLiteral("StandortID"), angaben.standortID);
    }
}

Positionsergebnis PositionSpeichern(const Session& session, db::UnitOfWork& unit, const Auftrag& auftrag, qint32 standortID,
    qint32 position, const Position& pos, qint32 status)
{
    // Without this test schreiben would take the missing number for a new order and dereference a
    // head that is not there.
    if (auftrag.nummer == 0)
        throw db::DbError(db::ErrorCategory::NoCurrentRecord, QStringLiteral("A position of an order without a number."));
    // schreiben takes its order by non-const reference to return a new number. The number is
    // already set here, so the copy stays unchanged and serves only to keep the parameter const.
    Auftrag a = auftrag;
    return schreiben(session, unit, a, nullptr, standortID, position, &pos, status);
}

// Returns false when there is nothing to delete and throws when the position is reserved. Number
// and article must both match, so a caller with an outdated list does not delete a position whose
// article has changed since.
bool PositionLoeschen(db::UnitOfWork& unit, const Auftrag& auftrag, qint32 position, const QString& artikelNr, bool reserviert)
{
    // The position under its number with its article, else there is nothing to delete.
    const QVariant da
        = unit.scalar(QStringLiteral("SELECT Auftragsposition FROM Auftragsposition WHERE Mandant = ? AND "
                                     "AuftragsNr = ? AND AuftragsJahr = ? AND Auftragsposition = ? AND ArtikelNr = ?"),
            { auftrag.mandant, auftrag.nummer, auftrag.jahr, position, artikelNr });
    if (db::values::isNull(da))
        return false;
    // A position with reservation rows, or marked reserved, keeps them until they are deleted.
    const bool reservierungen
        = db::values::integer(unit.scalar(QStringLiteral("SELECT COUNT(*) FROM AuftragsReservierungen WHERE Mandant "
                                                         "= ? AND AuftragsNr = ? AND AuftragsJahr = ? AND "
                                                         "Auftragsposition = ?"),
              { auftrag.mandant, auftrag.nummer, auftrag.jahr, position }))
        > 0;
    // Either sign is enough: the caller's flag refuses even when no reservation rows exist, and
    // existing rows refuse even when the flag is not set.
    if (reserviert || reservierungen)
        throw Auftragsfehler(Auftragsfehler::Reserviert, QStringLiteral("The position is reserved."));
    // Deleted as the order window deletes a line: its head held, the order's refusals (a reserved
    // position: 50) and what the lines keep of their head in the same unit.
    Auftragszeilen zeilen(Session {}, unit.db(), auftrag);
    frame::RecordRows& rows = zeilen.rows();
    // The position was found, but its head is not among the order rows; that too counts as nothing
    // to delete.
    if (!rows.main().hasCurrent())
        return false;
    const frame::SaveOutcome o = rows.removeLine(rows.documentLines(), rows.lineHeadKey(), nullptr, { position });
    // pruefen has no case of its own for this number, so it is turned into the same error as the
    // test above before the other outcomes are passed on.
    if (o.kind == frame::SaveOutcome::Kind::Refused && o.message == Auftragsfehler::Reserviert)
        throw Auftragsfehler(Auftragsfehler::Reserviert, QStringLiteral("The position is reserved."));
    pruefen(o);
    return true;
}

// Records the article's last order for a caller that has only the written line's data: the unit
// weight is read from Artikelstamm, whereas schreiben takes it from the position. Both pass the
// total weight, quantity times unit weight.
void PositionGeschrieben(
    db::UnitOfWork& unit, const QVariantList& kopf, const QString& artikelNr, const Decimal& wert, const Decimal& menge)
{
    const Decimal gewicht = db::values::decimal(unit.scalar(
        QStringLiteral("SELECT Gewicht FROM Artikelstamm WHERE Mandant = ? AND ArtikelNr = ?"), { kopf.value(0), artikelNr }));
    modVerkauf::ArtikelLetzterAuftrag(
        unit, qint32(db::values::integer(kopf.value(0))), db::values::integer(kopf.value(1)), artikelNr, wert, menge * gewicht);
}

// Runs the deletion in a unit of work of its own. The lambda keeps no state between runs, so a
// repeated attempt reads the position and its reservations afresh.
bool PositionLoeschen(db::Database& db, const Auftrag& auftrag, qint32 position, const QString& artikelNr, bool reserviert)
{
    return db::UnitOfWork::retrying(
        db, [&](db::UnitOfWork& unit) { return PositionLoeschen(unit, auftrag, position, artikelNr, reserviert); });
}

// Lowers the ordered quantity to what is delivered plus what is still reserved, and never raises
// it. With 100 ordered, 30 delivered and 50 reserved the position becomes 80 and the result is
// true; with 70 reserved the sum is 100 and nothing is written. Nothing delivered and nothing
// reserved gives 0.
bool MengeAufReserviertesKuerzen(const Session& session, db::UnitOfWork& unit, const Auftrag& auftrag, qint32 position)
{
    const QString wo = QStringLiteral(" WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ? AND Auftragsposition = ?");
    const QVariantList key { auftrag.mandant, auftrag.nummer, auftrag.jahr, position };
    const db::RowSet zeile
        = unit.query(QStringLiteral("SELECT Menge, Liefermenge, Preis, PreisProeinheit, Rabatt FROM Auftragsposition") + wo
                + unit.db().dialect().forUpdate(),
            key);
    if (zeile.isEmpty())
        return false;
    const db::Row p = zeile.first();
    // Natural-rebate rows are left out because they belong to Naturalmenge, not to the ordered
    // quantity. COALESCE gives 0 for a position without rows, where SUM alone would be NULL.
    const Decimal reserviert
        = db::values::decimal(unit.scalar(QStringLiteral("SELECT COALESCE(SUM(Menge), 0) FROM AuftragsReservierungen") + wo
                + QStringLiteral(" AND NRArtikelJN = 0"),
            key));
    const Decimal menge = p.decimal(QStringLiteral("Liefermenge")) + reserviert;
    if (menge >= p.decimal(QStringLiteral("Menge")))
        return false;
    // The value depends on the quantity and has to be stored in the same statement, or quantity
    // and value would disagree. A missing price unit falls back to 1.
    Position wert;
    wert.menge = menge;
    wert.preis = p.decimal(QStringLiteral("Preis"));
    wert.preisProeinheit = p.decimal(QStringLiteral("PreisProeinheit"), Decimal(1));
    wert.rabatt = p.decimal(QStringLiteral("Rabatt"));
    // This UPDATE does not pass through the order's record rows, so it sets change date and user
    // itself. The key follows the four values because the WHERE placeholders come after those of
    // SET. The value is rounded to four places, halves away from zero: 1.00005 becomes 1.0001.
    unit.exec(
        QStringLiteral("UPDATE Auftragsposition SET Menge = ?, Positionswert = ?, DatumAenderung = ?, AenderungsAnwender = ?")
            + wo,
        QVariantList {
            menge, Positionswert(wert).rounded(4, Rounding::HalfAwayFromZero), QDateTime::currentDateTime(), session.strAnwender }
            + key);
    return true;
}

// Takes `menge` off the reservations of one stock unit and reports each cut. The list may add up
// to less than `menge` when too few rows may be cut, so a caller who needs the full amount has to
// sum it.
QList<Reservierungskuerzung> ReservierungenKuerzen(db::UnitOfWork& unit, qint32 mandant, qint64 buchungsID, const Decimal& menge)
{
    QList<Reservierungskuerzung> out;
    Decimal rest = menge;
    if (rest <= Decimal())
        return out;
    // The queries compare these statuses with < and >=, so they rely on the numeric order of the
    // values: from packed up to, but not including, posted is what still holds stock.
    const qint32 gepackt = wert(Verkaufsstatus::PackscheinErstellt);
    const qint32 gebucht = wert(Verkaufsstatus::LieferscheinGebucht);
    const qint32 psStorniert = wert(Verkaufsstatus::PackscheinStorniert);
    const qint32 lsStorniert = wert(Verkaufsstatus::LieferscheinStorniert);

    // What the packing slips not yet posted hold on the unit (with the delivery notes made of
    // them) is what their postings will take off it: it must be there. A unit left with less is
    // refused, naming the documents, which are to be cancelled first.
    const Decimal bestand = db::values::decimal(unit.scalar(
        QStringLiteral("SELECT Menge FROM Buchungseinheiten WHERE Mandant = ? AND BuchungsID = ?"), { mandant, buchungsID }));
    // The parameters follow the placeholders in the text, so the delivery note's status comes
    // first, ahead of the client, because it stands in the join. The LEFT JOIN keeps packing slips
    // that have no delivery note.
    const db::RowSet belege = unit.query(
        QStringLiteral("SELECT pk.PackscheinJahr, pk.PackscheinNr, l.LieferscheinJahr, l.LieferscheinNr, SUM(ps.Packmenge) AS "
                       "Menge FROM Packscheinposition ps JOIN Packscheinkopf pk ON pk.Mandant = ps.Mandant AND pk.PackscheinNr "
                       "= ps.PackscheinNr AND pk.PackscheinJahr = ps.PackscheinJahr LEFT JOIN Lieferscheinkopf l ON l.Mandant "
                       "= pk.Mandant AND l.PackscheinNr = pk.PackscheinNr AND l.PackscheinJahr = pk.PackscheinJahr AND "
                       "l.Verarbeitungsstatus < ? WHERE ps.Mandant = ? AND ps.BuchungsID = ? AND pk.Verarbeitungsstatus >= ? "
                       "AND pk.Verarbeitungsstatus < ? GROUP BY pk.PackscheinJahr, pk.PackscheinNr, l.LieferscheinJahr, "
                       "l.LieferscheinNr ORDER BY pk.PackscheinJahr, pk.PackscheinNr"),
        { lsStorniert, mandant, buchungsID, gepackt, gebucht });
    Decimal inBelegen;
    QStringList genannt;
    for (const db::Row b : belege) {
        const Decimal m = b.decimal(QStringLiteral("Menge"));
        inBelegen += m;
        // The delivery note's columns are NULL when the join found none; a dash then takes its
        // place in the line.
        const QString lieferschein = b.isNull(QStringLiteral("LieferscheinNr"))
            ? QStringLiteral("-")
            : QStringLiteral("%1-%2")
                  .arg(b.integer(QStringLiteral("LieferscheinJahr")))
                  .arg(b.integer(QStringLiteral("LieferscheinNr")));
        // One line for each document, such as "4711: 2024-12 / -" followed by the quantity for a
        // slip without a delivery note. The arguments are replaced in a single call, so the text
        // of one is not searched for place markers of another.
        genannt << QStringLiteral("%1: %2-%3 / %4  %5")
                       .arg(QString::number(buchungsID), QString::number(b.integer(QStringLiteral("PackscheinJahr"))),
                           QString::number(b.integer(QStringLiteral("PackscheinNr"))), lieferschein, m.toGerman());
    }
    // Thrown before any reservation is touched, so a refusal leaves them all as they were.
    // Documents holding exactly the stock of the unit pass.
    if (inBelegen > bestand)
        throw warehouse::Lagerfehler(kMeldungBelegeUeberZaehlung,
            QStringLiteral("Die Buchungseinheit %1 hält %2, Packscheine und Lieferscheine halten auf ihr %3.")
                .arg(QString::number(buchungsID), bestand.toString(), inBelegen.toString()),
            {}, genannt.join(u'\n'));

    // Only the rows of positions not yet on a packing slip are cut: not those of an order that
    // is packed, delivered or beyond (its packing slip or delivery note was made from them, and
    // a delivered order keeps them as its history), nor those of a position on a packing slip
    // that is not cancelled. The latest due first; undated rows count as due last.
    const db::RowSet zeilen = unit.query(
        QStringLiteral("SELECT r.AuftragsNr, r.AuftragsJahr, r.Auftragsposition, r.Reservierposition, r.ArtikelNr, "
                       "r.NRArtikelJN, r.Menge FROM AuftragsReservierungen r WHERE r.Mandant = ? AND r.BuchungsID = ? AND NOT "
                       "EXISTS (SELECT 1 FROM Auftragskopf k WHERE k.Mandant = r.Mandant AND k.AuftragsNr = r.AuftragsNr AND "
                       "k.AuftragsJahr = r.AuftragsJahr AND k.Verarbeitungsstatus >= ?) AND NOT EXISTS (SELECT 1 FROM "
                       "Packscheinposition ps JOIN Packscheinkopf pk ON pk.Mandant = ps.Mandant AND pk.PackscheinNr = "
                       "ps.PackscheinNr AND pk.PackscheinJahr = ps.PackscheinJahr WHERE ps.Mandant = r.Mandant AND "
                       "ps.AuftragsNr = r.AuftragsNr AND ps.AuftragsJahr = r.AuftragsJahr AND ps.Auftragsposition = "
                       "r.Auftragsposition AND pk.Verarbeitungsstatus <> ?) ORDER BY CASE WHEN r.Liefertermin IS NULL THEN 0 "
                       "ELSE 1 END, r.Liefertermin DESC, r.AuftragsJahr DESC, r.AuftragsNr DESC, r.Auftragsposition DESC, "
                       "r.Reservierposition DESC")
            + unit.db().dialect().forUpdate(),
        { mandant, buchungsID, gepackt, psStorniert });
    // Undated rows come first, then the latest dates; year, number and position settle ties, so
    // the order of cutting is fixed. With 50 to take and rows of 30 and 40, the first is deleted,
    // the second keeps 20, and the result lists cuts of 30 and 20.
    for (const db::Row z : zeilen) {
        if (rest <= Decimal())
            break;
        const Decimal gehalten = z.decimal(QStringLiteral("Menge"));
        const Decimal weg = gehalten < rest ? gehalten : rest;
        // A row holding 0 would otherwise be deleted and reported as a cut of nothing, and a
        // negative one would increase the rest still to be taken.
        if (weg <= Decimal())
            continue;
        const QVariantList schluessel { mandant, z.value(QStringLiteral("AuftragsNr")), z.value(QStringLiteral("AuftragsJahr")),
            z.value(QStringLiteral("Auftragsposition")), z.value(QStringLiteral("Reservierposition")) };
        const QString wo = QStringLiteral(" WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ? AND Auftragsposition = ? "
                                          "AND Reservierposition = ?");
        // A row used up completely is deleted, so no reservation of 0 remains; otherwise only the
        // difference stays on it.
        if (weg == gehalten) {
            unit.exec(QStringLiteral("DELETE FROM AuftragsReservierungen") + wo, schluessel);
        } else {
            QVariantList werte { (gehalten - weg).toVariant() };
            werte << schluessel;
            unit.exec(QStringLiteral("UPDATE AuftragsReservierungen SET Menge = ?") + wo, werte);
        }
        const bool natural = z.boolean(QStringLiteral("NRArtikelJN"));
        // The flag means fully reserved, so even a partial cut clears it. Only the flag of the
        // row's own kind is cleared: a cut rebate row leaves ReserviertJN alone. The column name
        // is joined into the text because a placeholder can stand only for a value.
        unit.exec(QStringLiteral("UPDATE Auftragsposition SET ")
                + (natural ? QStringLiteral("NRReserviertJN") : QStringLiteral("ReserviertJN"))
                + QStringLiteral(" = 0 WHERE Mandant = ? AND AuftragsNr = ? AND AuftragsJahr = ? AND Auftragsposition = ?"),
            { mandant, z.value(QStringLiteral("AuftragsNr")), z.value(QStringLiteral("AuftragsJahr")),
                z.value(QStringLiteral("Auftragsposition")) });
        out.append({ z.integer(QStringLiteral("AuftragsNr")), qint32(z.integer(QStringLiteral("AuftragsJahr"))),
            qint32(z.integer(QStringLiteral("Auftragsposition"))), z.text(QStringLiteral("ArtikelNr")), weg });
        // Reduced by what was really taken, never by more than the rest, so it reaches exactly 0
        // and ends the loop at the next row.
        rest -= weg;
    }
    return out;
}

} // namespace tarvik::sales::modAuftrag
