#pragma once

#include <QString>

namespace tarvik::printing {

// The reports of the program with what the print paths need to know of each: the report command
// whose rows it prints, the columns that give the document's number and year (its filing key),
// the column that gives the number of copies, and the document type under which a written PDF
// is filed (the keys of Dokumente_Typen).
struct ReportInfo {
    const char16_t* name; // "rptVKRechnung"; the report's design has the same name
    const char16_t* befehl; // report command "dbo_zrp_rpt_VK_Rechnung"
    const char16_t* nummer; // number column, nullptr for a list without a filing key
    const char16_t* jahr; // year column, nullptr likewise
    const char16_t* kopien; // copies column, nullptr for one copy
    int dokumenttyp; // document type code; 0 for the reports of the secondary path
    bool nebenpfad; // printed by the secondary path (files nothing)
};

// A report by its exact name (letter case included, as the print paths compare it); nullptr
// for a name the program does not know.
const ReportInfo* reportByName(const QString& name);

// Document type codes of the printed documents.
namespace DocumentType {
constexpr int Angebot = 5;
constexpr int Bestellung = 20;
constexpr int EKRechnung = 30;
constexpr int EKGutschrift = 35;
constexpr int Auftrag = 50;
constexpr int Proforma = 51;
constexpr int Packschein = 55;
constexpr int Lieferschein = 60;
constexpr int VKGutschrift = 65;
constexpr int VKRechnung = 70;
constexpr int InventurZaehlliste = 80;
constexpr int InventurZaehllisteDetail = 85;
constexpr int InventurKorrektur = 90;
constexpr int InventurBewertung = 95;
constexpr int InventurBewertungDetail = 100;
constexpr int Mahnung = 105;
constexpr int Transportprotokoll = 110;
constexpr int Provision = 120;
} // namespace DocumentType

} // namespace tarvik::printing
