/*
 * Gives the steps of the sales chain their shared helpers: reading quantities, building bound IN
 * lists, writing a document under its drawn number, merging results and moving statuses. A step
 * works on the db::UnitOfWork handed to it and returns an Ergebnis, which anhaengen folds into the
 * result of the whole run. The three public status functions differ only in a table prefix and go
 * through one private helper, head first and positions after it.
 */
#include "sales/kette/Kettenschritte.h"

#include "db/UnitOfWork.h"
#include "services/modVerarbeitungsstatus.h"

#include <QDateTime>

namespace tarvik::sales::modVerkauf::kette {

Decimal zahl(const QVariant& v)
{
    // A Null counts as 0, so callers can subtract without testing first: Menge 10 less a Null
    // Liefermenge leaves 10.
    return Decimal::fromVariant(v).value_or(Decimal());
}

QVariant jetzt()
{
    return QDateTime::currentDateTime();
}

QString inListe(const QString& spalte, const QList<qint32>& werte, QVariantList& params)
{
    // Placeholders and values grow in the same pass, so `params` must already hold the values of
    // every placeholder that stands before this text. Three values give "IN (?, ?, ?)"; the list
    // needs at least one. `spalte` goes into the SQL text as it stands.
    QString sql = spalte + QStringLiteral(" IN (");
    for (qsizetype i = 0; i < werte.size(); ++i) {
        sql += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
        params.append(werte.at(i));
    }
    return sql + u')';
}

qint64 belegSchreiben(db::UnitOfWork& unit, qint32 mandant, const QString& bereich, db::NumberRanges::NumberedRows kopf,
    db::NumberRanges::NumberedRows positionen)
{
    return db::NumberRanges::drawInto(unit, mandant, bereich, 1, { std::move(kopf), std::move(positionen) });
}

Ergebnis abgelehnt(qint32 meldung)
{
    Ergebnis r;
    r.ausgang = Ausgang::Abgelehnt;
    if (meldung)
        r.meldungen.append(meldung);
    return r;
}

void anhaengen(Ergebnis& gesamt, const Ergebnis& teil)
{
    gesamt.meldungen.append(teil.meldungen);
    gesamt.protokoll.append(teil.protokoll);
    gesamt.wiederholungen += teil.wiederholungen;
    gesamt.belege.append(teil.belege);
    gesamt.offen.append(teil.offen);
    // The first outcome that is not done wins: after a refused step, a later failed one still adds
    // its messages but no longer changes `ausgang` or the error fields.
    if (!teil.erledigt() && gesamt.erledigt()) {
        gesamt.ausgang = teil.ausgang;
        gesamt.funktion = teil.funktion;
        gesamt.eintrag = teil.eintrag;
        gesamt.fehler = teil.fehler;
        gesamt.fehlernummer = teil.fehlernummer;
    }
}

void provisionAnhaengen(Ergebnis& gesamt, const Ergebnis& provision)
{
    gesamt.meldungen.append(provision.meldungen);
    gesamt.protokoll.append(provision.protokoll);
    gesamt.wiederholungen += provision.wiederholungen;
    // The run's failure is its own: logged with the detailed box, no message after it, and the
    // documents it follows keep their outcome.
    if (provision.ausgang == Ausgang::Fehlgeschlagen && !provision.funktion.isEmpty())
        gesamt.protokoll.append({ provision.funktion, provision.eintrag, provision.fehler, provision.fehlernummer });
}

void drucke(Kontext& ctx, const QString& befehl, const QVariantList& p, const QString& bericht, bool vorschau)
{
    if (ctx.drucken)
        ctx.drucken({ befehl, p, bericht, vorschau });
}

namespace {

// The status of a document's head (with `mitKopf`) and of all its positions: the tables
// "<beleg>kopf" and "<beleg>position" as sales registers them.
void belegstatus(db::UnitOfWork& unit, const char* beleg, qint32 mandant, qint64 nr, qint32 jahr, qint32 status, bool mitKopf)
{
    namespace vs = services::modVerarbeitungsstatus;
    // The prefix must complete both table names: "Auftrags" gives "Auftragskopf" and
    // "Auftragsposition".
    const QString b = QLatin1String(beleg);
    if (mitKopf)
        vs::StatusSetzen(unit, { b + QStringLiteral("kopf"), mandant, nr, jahr, std::nullopt, QVariant(), {} }, status);
    vs::StatusSetzen(unit, { b + QStringLiteral("position"), mandant, nr, jahr, std::nullopt, QVariant(), {} }, status);
}

} // namespace

void auftragsstatus(db::UnitOfWork& unit, qint32 mandant, qint64 nr, qint32 jahr, qint32 status, bool mitKopf)
{
    belegstatus(unit, "Auftrags", mandant, nr, jahr, status, mitKopf);
}

void packscheinstatus(db::UnitOfWork& unit, qint32 mandant, qint64 nr, qint32 jahr, qint32 status, bool mitKopf)
{
    belegstatus(unit, "Packschein", mandant, nr, jahr, status, mitKopf);
}

void lieferscheinstatus(db::UnitOfWork& unit, qint32 mandant, qint64 nr, qint32 jahr, qint32 status, bool mitKopf)
{
    belegstatus(unit, "Lieferschein", mandant, nr, jahr, status, mitKopf);
}

} // namespace tarvik::sales::modVerkauf::kette
