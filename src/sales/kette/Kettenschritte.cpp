#include "sales/kette/Kettenschritte.h"

#include "db/UnitOfWork.h"

#include <QDateTime>

namespace tarvik::sales::modVerkauf::kette {

Decimal zahl(const QVariant& v)
{
    return Decimal::fromVariant(v).value_or(Decimal());
}

QVariant jetzt()
{
    return QDateTime::currentDateTime();
}

QString inListe(const QString& spalte, const QList<qint32>& werte, QVariantList& params)
{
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
    if (!teil.erledigt() && gesamt.erledigt()) {
        gesamt.ausgang = teil.ausgang;
        gesamt.funktion = teil.funktion;
        gesamt.eintrag = teil.eintrag;
        gesamt.fehler = teil.fehler;
    }
}

void drucke(Kontext& ctx, const QString& befehl, const QVariantList& p, const QString& bericht, bool vorschau)
{
    if (ctx.drucken)
        ctx.drucken({ befehl, p, bericht, vorschau });
}

void auftragsstatus(db::UnitOfWork& unit, qint32 mandant, qint64 nr, qint32 jahr, qint32 status, bool mitKopf)
{
    const QVariantList p { status, mandant, nr, jahr };
    if (mitKopf)
        unit.exec(QStringLiteral("UPDATE Auftragskopf SET Verarbeitungsstatus = ? WHERE Mandant = ? AND AuftragsNr = ? AND "
                                 "AuftragsJahr = ?"),
            p);
    unit.exec(QStringLiteral("UPDATE Auftragsposition SET Verarbeitungsstatus = ? WHERE Mandant = ? AND AuftragsNr = ? AND "
                             "AuftragsJahr = ?"),
        p);
}

void packscheinstatus(db::UnitOfWork& unit, qint32 mandant, qint64 nr, qint32 jahr, qint32 status, bool mitKopf)
{
    const QVariantList p { status, mandant, nr, jahr };
    if (mitKopf)
        unit.exec(QStringLiteral("UPDATE Packscheinkopf SET Verarbeitungsstatus = ? WHERE Mandant = ? AND PackscheinNr = ? AND "
                                 "PackscheinJahr = ?"),
            p);
    unit.exec(QStringLiteral("UPDATE Packscheinposition SET Verarbeitungsstatus = ? WHERE Mandant = ? AND PackscheinNr = ? "
                             "AND PackscheinJahr = ?"),
        p);
}

void lieferscheinstatus(db::UnitOfWork& unit, qint32 mandant, qint64 nr, qint32 jahr, qint32 status, bool mitKopf)
{
    const QVariantList p { status, mandant, nr, jahr };
    if (mitKopf)
        unit.exec(
            QStringLiteral("UPDATE Lieferscheinkopf SET Verarbeitungsstatus = ? WHERE Mandant = ? AND LieferscheinNr = ? AND "
                           "LieferscheinJahr = ?"),
            p);
    unit.exec(QStringLiteral("UPDATE Lieferscheinposition SET Verarbeitungsstatus = ? WHERE Mandant = ? AND LieferscheinNr = "
                             "? AND LieferscheinJahr = ?"),
        p);
}

} // namespace tarvik::sales::modVerkauf::kette
