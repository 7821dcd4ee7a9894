/*
 * Describes each printable report in one constant table and finds an entry by the report's name.
 * An entry leads the print code from the design to the command that delivers the rows, then to the
 * columns of those rows that hold number, year and copies, and last to the document type for
 * filing. Entries of the secondary path have type 0 and no columns, while the inventory lists and
 * the transport protocol have a type but no number or year. Both inventory correction lists share
 * one type, so the type alone does not tell which report was printed.
 */
#include "printing/Reports.h"

namespace tarvik::printing {

namespace {

using namespace DocumentType;

// The sales documents, the dunning letter and the commission statement are filed under the
// order's number and year, the offer under its own, the purchase order and the supplier credit
// note under the purchase order's, the supplier invoice under the invoice's. The sales invoice
// and credit note share one command.
constexpr ReportInfo kReports[] = {
    { u"rptBestellung", u"dbo_zrp_rpt_Bestellung", u"BestellNr", u"Bestelljahr", nullptr, Bestellung, false },
    { u"rptEKRechnung", u"dbo_zrp_rpt_EK_Rechnung", u"RechnungsNr", u"RechnungsJahr", nullptr, EKRechnung, false },
    { u"rptEKGutschrift", u"dbo_zrp_rpt_EK_Gutschrift", u"BestellNr", u"Bestelljahr", nullptr, EKGutschrift, false },
    { u"rptAuftrag", u"dbo_zrp_rpt_VK_Auftrag", u"AuftragsNr", u"AuftragsJahr", u"AnzahlAuftragsbestaetigung", Auftrag, false },
    { u"rptProforma", u"dbo_zrp_rpt_VK_Proforma", u"AuftragsNr", u"AuftragsJahr", nullptr, Proforma, false },
    { u"rptPackschein", u"dbo_zrp_rpt_VK_Packschein", u"AuftragsNr", u"AuftragsJahr", u"AnzahlPackschein", Packschein, false },
    { u"rptLieferschein", u"dbo_zrp_rpt_VK_Lieferschein", u"AuftragsNr", u"AuftragsJahr", u"AnzahlLieferschein", Lieferschein,
        false },
    { u"rptVKRechnung", u"dbo_zrp_rpt_VK_Rechnung", u"AuftragsNr", u"AuftragsJahr", u"AnzahlRechnung", VKRechnung, false },
    { u"rptVKGutschrift", u"dbo_zrp_rpt_VK_Rechnung", u"AuftragsNr", u"AuftragsJahr", u"AnzahlRechnung", VKGutschrift, false },
    { u"rptLGInventurZaehlliste", u"dbo_zrp_rpt_LG_Inventur", nullptr, nullptr, nullptr, InventurZaehlliste, false },
    { u"rptLGInventurZaehllisteDetail", u"dbo_zrp_rpt_LG_InventurDetail", nullptr, nullptr, nullptr, InventurZaehllisteDetail,
        false },
    { u"rptLGInventurKorrektur", u"dbo_zrp_rpt_LG_InventurKorrektur", nullptr, nullptr, nullptr, InventurKorrektur, false },
    { u"rptLGInventurKorrekturDetail", u"dbo_zrp_rpt_LG_InventurKorrekturDetail", nullptr, nullptr, nullptr, InventurKorrektur,
        false },
    { u"rptLGInventurBewertung", u"dbo_zrp_rpt_LG_InventurBewertung", nullptr, nullptr, nullptr, InventurBewertung, false },
    { u"rptLGInventurBewertungDetail", u"dbo_zrp_rpt_LG_InventurBewertungDetail", nullptr, nullptr, nullptr,
        InventurBewertungDetail, false },
    { u"rptVKMahnung", u"dbo_zrp_rpt_VK_Mahnungen", u"AuftragsNr", u"AuftragsJahr", nullptr, Mahnung, false },
    { u"rptLGTransportprotokoll", u"dbo_zrp_rpt_LG_LagerTransportprotokoll", nullptr, nullptr, nullptr, Transportprotokoll,
        false },
    { u"rptVKProvision", u"dbo_zrp_rpt_VK_ProvisionsAbrechnung", u"AuftragsNr", u"AuftragsJahr", nullptr, Provision, false },
    { u"rptAngebot", u"dbo_zrp_rpt_VK_Angebot", u"AngebotsNr", u"AngebotsJahr", nullptr, Angebot, false },
    { u"rptLGDispolisteEK", u"dbo_zrp_rpt_LG_DispolisteEK", nullptr, nullptr, nullptr, 0, true },
    { u"rptLGDispolisteVK", u"dbo_zrp_rpt_LG_DispolisteVK", nullptr, nullptr, nullptr, 0, true },
    { u"rptLGDispolisteGesamt", u"dbo_zrp_rpt_LG_DispolisteGesamt", nullptr, nullptr, nullptr, 0, true },
    { u"rptArtikelEtikett", u"dbo_zrp_rpt_ArtikelEtikett", nullptr, nullptr, nullptr, 0, true },
    { u"rptStueckliste", u"dbo_zrp_rpt_Stueckliste", nullptr, nullptr, nullptr, 0, true },
};

} // namespace

// Returns a pointer into the constant table, which is valid for the whole run of the program and
// must not be deleted. Unlike commandOfReport, it neither trims the name nor ignores letter case:
// "rptangebot" finds nothing here but does find its command there.
const ReportInfo* reportByName(const QString& name)
{
    // The first match wins, so a name may stand in the table only once.
    for (const ReportInfo& b : kReports)
        if (name == QStringView(b.name))
            return &b;
    // An unknown name is an ordinary outcome here, not an error; the caller has to test for it
    // before reading a field.
    return nullptr;
}

} // namespace tarvik::printing
