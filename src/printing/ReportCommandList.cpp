// The list of the report commands with the designs they feed.

#include "printing/ReportCommandList.h"

namespace tarvik::printing {

// Keeps one fixed table that ties each report procedure to its command name and to the designs it
// feeds, and searches that table backwards from a design to its command. ReportCommands resolves
// names through the same table, so a procedure that is not entered here cannot be run there. The
// order of the entries is the order callers see.
const QList<ReportCommandInfo>& reportCommandList()
{
    // Filled once by the lambda on the first call and constant afterwards, so the returned
    // reference stays good for the rest of the program.
    static const QList<ReportCommandInfo> list = [] {
        QList<ReportCommandInfo> l;
        const auto add = [&l](const char* procedure, QStringList reports) {
            const QString name = QLatin1String(procedure);
            // The command name is derived, not typed: "zrp_rpt_VK_Angebot" becomes
            // "dbo_zrp_rpt_VK_Angebot".
            l.append({ QStringLiteral("dbo_") + name, name, std::move(reports) });
        };
        add("zrp_rpt_Bestellung", { QStringLiteral("rptBestellung") });
        add("zrp_rpt_EK_Rechnung", { QStringLiteral("rptEKRechnung") });
        add("zrp_rpt_VK_Auftrag", { QStringLiteral("rptAuftrag") });
        add("zrp_rpt_VK_Packschein", { QStringLiteral("rptPackschein") });
        add("zrp_rpt_VK_Lieferschein", { QStringLiteral("rptLieferschein") });
        // The one entry with two designs; commandOfReport gives the same command for both of them.
        add("zrp_rpt_VK_Rechnung", { QStringLiteral("rptVKRechnung"), QStringLiteral("rptVKGutschrift") });
        add("zrp_rpt_EK_Gutschrift", { QStringLiteral("rptEKGutschrift") });
        add("zrp_rpt_VK_Proforma", { QStringLiteral("rptProforma") });
        add("zrp_rpt_LG_Inventur", { QStringLiteral("rptLGInventurZaehlliste") });
        add("zrp_rpt_LG_InventurDetail", { QStringLiteral("rptLGInventurZaehllisteDetail") });
        add("zrp_rpt_LG_InventurBewertung", { QStringLiteral("rptLGInventurBewertung") });
        add("zrp_rpt_LG_InventurBewertungDetail", { QStringLiteral("rptLGInventurBewertungDetail") });
        add("zrp_rpt_LG_InventurKorrektur", { QStringLiteral("rptLGInventurKorrektur") });
        add("zrp_rpt_LG_InventurKorrekturDetail", { QStringLiteral("rptLGInventurKorrekturDetail") });
        add("zrp_rpt_VK_Mahnungen", { QStringLiteral("rptVKMahnung") });
        add("zrp_rpt_LG_LagerTransportprotokoll", { QStringLiteral("rptLGTransportprotokoll") });
        add("zrp_rpt_VK_ProvisionsAbrechnung", { QStringLiteral("rptVKProvision") });
        add("zrp_rpt_VK_Angebot", { QStringLiteral("rptAngebot") });
        add("zrp_rpt_LG_DispolisteEK", { QStringLiteral("rptLGDispolisteEK") });
        add("zrp_rpt_LG_DispolisteVK", { QStringLiteral("rptLGDispolisteVK") });
        add("zrp_rpt_LG_DispolisteGesamt", { QStringLiteral("rptLGDispolisteGesamt") });
        add("zrp_rpt_ArtikelEtikett", { QStringLiteral("rptArtikelEtikett") });
        add("zrp_rpt_Stueckliste", { QStringLiteral("rptStueckliste") });
        return l;
    }();
    return list;
}

QString commandOfReport(const QString& reportName)
{
    // A plain search is enough for so short a table. Blanks around the name asked for are ignored.
    for (const ReportCommandInfo& info : reportCommandList())
        for (const QString& report : info.reports)
            if (report.compare(reportName.trimmed(), Qt::CaseInsensitive) == 0)
                return info.command;
    return {};
}

} // namespace tarvik::printing
