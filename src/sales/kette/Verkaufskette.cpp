/*
 * Drives an order through packing slip, delivery note, posting and invoice by calling one step
 * routine after the other and gathering what each did in a single Ergebnis. PackscheinErstellen
 * starts at the order and turns the order type's flags into a target status; LieferscheinErstellen
 * starts at an existing packing slip with a status from its caller. Both continue in lieferkette,
 * which returns at the first step that is not Erledigt, so a later step can rely on the numbers of
 * the one before.
 */
#include "sales/kette/Kettenschritte.h"

namespace tarvik::sales::modVerkauf {

using namespace kette;

Ergebnis kette::lieferkette(Kontext& ctx, qint32 mandant, qint32 standortID, qint64 packscheinNr, qint32 packscheinJahr,
    qint64 auftragsNr, qint32 auftragsJahr, qint32 status, bool lsDrucken, bool rgDrucken, std::optional<qint32> ende)
{
    // Invoice printing forces the posting even below 80: status 60 with rgDrucken posts and
    // invoices. At exactly 80 the flag adds no invoice, because rechnung then needs 90.
    const bool buchen = status >= Status::LieferscheinGebucht || rgDrucken;
    const bool rechnung = status == Status::Berechnet || (status < Status::LieferscheinGebucht && rgDrucken);
    Ergebnis gesamt;
    // Only the last step may set the order's final status, so `ende` is handed over here just when
    // no posting follows; otherwise the order gets 60.
    const Ergebnis ls = lieferscheinSchritt(ctx, mandant, standortID, packscheinNr, packscheinJahr, auftragsNr, auftragsJahr,
        !buchen && ende ? *ende : Status::LieferscheinErstellt);
    anhaengen(gesamt, ls);
    if (!ls.erledigt())
        return gesamt;
    gesamt.nummer = ls.nummer;
    gesamt.jahr = ls.jahr;
    gesamt.belege.append({ Belegart::Lieferschein, ls.jahr, ls.nummer });
    if (lsDrucken)
        drucke(ctx, QStringLiteral("dbo_zrp_rpt_VK_Lieferschein"), { mandant, ls.nummer, ls.jahr },
            QStringLiteral("rptLieferschein"), false);
    if (!buchen)
        return gesamt;
    // `ende` is held back when an invoice follows, as rechnungsSchritt then receives it.
    Ergebnis b = buchungsSchritt(ctx, mandant, standortID, ls.nummer, ls.jahr, !rechnung ? ende : std::optional<qint32>());
    // Run from the delivery note's creation, the posting's failure is logged as the creation's.
    if (b.ausgang == Ausgang::Fehlgeschlagen)
        b.eintrag
            = QStringLiteral("Fehler beim Anlegen des Lieferscheinkopfes aus PackscheinNr: ") + QString::number(packscheinNr);
    anhaengen(gesamt, b);
    // NichtsZuTun stops the chain here as well, since erledigt() is true for Erledigt alone.
    if (!b.erledigt() || !rechnung)
        return gesamt;
    const Ergebnis rg = rechnungsSchritt(ctx, mandant, standortID, ls.nummer, ls.jahr, auftragsNr, auftragsJahr, rgDrucken, ende);
    anhaengen(gesamt, rg);
    if (rg.erledigt())
        gesamt.belege.append({ Belegart::Rechnung, rg.jahr, rg.nummer });
    if (rg.erledigt() && rgDrucken)
        drucke(ctx, QStringLiteral("dbo_zrp_rpt_VK_Rechnung"), { mandant, rg.nummer, rg.jahr }, QStringLiteral("rptVKRechnung"),
            false);
    return gesamt;
}

qint32 Packscheinstatus(const Auftragsart& art)
{
    qint32 s = Status::PackscheinErstellt;
    if (art.psDrucken)
        s = Status::PackscheinGedruckt;
    if (art.psFreigabe)
        s = Status::PackscheinFreigegeben;
    return s;
}

qint32 Statusregel(const Auftragsart& art)
{
    qint32 s = Packscheinstatus(art);
    if (art.psFreigabe && art.lsFreigabe)
        s = Status::LieferscheinErstellt;
    // Overrides the release flags: lsDrucken alone gives 80 even when neither psFreigabe nor
    // lsFreigabe is set.
    if (art.lsDrucken)
        s = art.rgDrucken ? Status::Berechnet : Status::LieferscheinGebucht;
    return s;
}

Ergebnis PackscheinErstellen(
    Kontext& ctx, qint32 mandant, qint32 kundenID, qint32 standortID, qint64 auftragsNr, qint32 auftragsJahr)
{
    Auftragsart art;
    // The packing slip is the last step when the status rule stops there: it then gives the
    // order its final status, else the status of its own stage.
    const Ergebnis ps = packscheinSchritt(ctx, mandant, kundenID, standortID, auftragsNr, auftragsJahr, art, Packscheinstatus);
    Ergebnis gesamt = ps;
    if (!ps.erledigt())
        return gesamt;
    gesamt.belege.append({ Belegart::Packschein, ps.jahr, ps.nummer });
    // Must come after packscheinSchritt, which fills `art`; before it every flag is false and the
    // rule would give 40.
    const qint32 status = Statusregel(art);
    const qint32 jahr = ps.jahr;
    if (art.abDrucken)
        drucke(ctx, QStringLiteral("dbo_zrp_rpt_VK_Auftrag"), { mandant, kundenID, standortID, auftragsNr, auftragsJahr },
            QStringLiteral("rptAuftrag"), true);
    if (art.psDrucken)
        drucke(ctx, QStringLiteral("dbo_zrp_rpt_VK_Packschein"), { mandant, kundenID, standortID, ps.nummer, jahr },
            QStringLiteral("rptPackschein"), false);
    // With 40, 50 or 55 the run ends at the packing slip. From 60 on, the status serves twice: it
    // selects the steps and is the final status.
    if (status >= Status::LieferscheinErstellt) {
        const Ergebnis rest = lieferkette(
            ctx, mandant, standortID, ps.nummer, jahr, auftragsNr, auftragsJahr, status, art.lsDrucken, art.rgDrucken, status);
        anhaengen(gesamt, rest);
    }
    // Depends on the packing slip alone: commission also runs when lieferkette stopped early.
    if (art.aussendienstID != 0 && art.provisionslauf == 1)
        provisionAnhaengen(gesamt, ProvisonslaufStarten(ctx, mandant, kundenID, auftragsNr, auftragsJahr, art.aussendienstID));
    return gesamt;
}

Ergebnis LieferscheinErstellen(Kontext& ctx, qint32 mandant, qint32 standortID, qint64 packscheinNr, qint32 packscheinJahr,
    qint64 auftragsNr, qint32 auftragsJahr, qint32 status, bool lsDrucken, bool rgDrucken)
{
    return lieferkette(ctx, mandant, standortID, packscheinNr, packscheinJahr, auftragsNr, auftragsJahr, status, lsDrucken,
        rgDrucken, std::nullopt);
}

} // namespace tarvik::sales::modVerkauf
