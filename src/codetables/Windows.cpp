/*
 * Keeps one constant table that ties each window name to the function building its declaration
 * and, where needed, to a factory for a derived class. Looking up a name, listing the names and
 * filling the menu registry all read this table, so a new row reaches all of them at once. A
 * declaration is built afresh for each request and moved into the window, so two windows never
 * share one. Lookups hand out pointers into the table, which stays valid for the whole run of the
 * program.
 */
#include "codetables/Windows.h"

#include "codetables/frmAnreden.h"
#include "codetables/general/GeneralTables.h"
#include "codetables/general/TextPicker.h"
#include "codetables/general/frmAuftragsarten.h"
#include "codetables/goods/GoodsWindows.h"
#include "codetables/trade/TradeWindows.h"

namespace tarvik::codetables {

using services::frame::WindowContext;

namespace {

using Fabrik = CodeTableWindow* (*)(CodeTableDeclaration, const WindowContext&);

// The window class with rules of its own, made from the window's declaration.
template <class W> CodeTableWindow* mit(CodeTableDeclaration declaration, const WindowContext& context)
{
    // W must derive from CodeTableWindow and have a constructor taking a declaration and a
    // context. The declaration arrives by value, so moving it on spares a copy of its field list.
    return new W(std::move(declaration), context);
}

// One code-table window: its system name, its declaration and, where it has rules of its own,
// the class that adds them (none: a plain CodeTableWindow).
struct Eintrag {
    // A char pointer instead of a QString lets the table be constexpr. The names are read as
    // Latin-1.
    const char* name;
    // A function, not a finished declaration, so listing the names builds no declarations.
    CodeTableDeclaration (*deklaration)();
    // Null makes erstelle use the plain CodeTableWindow.
    Fabrik fabrik = nullptr;
};

// Every code-table window, in menu order.
constexpr Eintrag kFenster[] = {
    // general, partner and organisation tables, order types, document texts
    { "frmAnreden", &AnredenDeklaration },
    { "frmAbteilungen", &AbteilungenDeklaration },
    { "frmAenderungsgruende", &AenderungsgruendeDeklaration },
    { "frmAnwendergruppen", &AnwendergruppenDeklaration },
    { "frmPersonalgruppen", &PersonalgruppenDeklaration },
    { "frmSperrgruende", &SperrgruendeDeklaration },
    { "frmBranchen", &BranchenDeklaration },
    { "frmVerband", &VerbaendeDeklaration },
    { "frmKundengruppen", &KundengruppenDeklaration },
    { "frmLieferantengruppen", &LieferantengruppenDeklaration },
    { "frmAuftragsarten", &AuftragsartenDeklaration, &mit<frmAuftragsarten> },
    { "frmSondertexte", &SondertexteDeklaration, &mit<frmSondertexte> },
    { "frmKopfFusstexte", &KopfFusstexteDeklaration, &mit<frmKopfFusstexte> },
    // sales and purchasing
    { "frmLiefertermintexte", &LiefertermintexteDeklaration },
    { "frmBestellarten", &BestellartenDeklaration },
    { "frmRechnungsarten", &RechnungsartenDeklaration },
    { "frmVerkaufsgruppen", &VerkaufsgruppenDeklaration },
    { "frmVersandarten", &VersandartenDeklaration },
    // payment, currency, tax and accounts
    { "frmZahlungsbedingungen", &ZahlungsbedingungenDeklaration, &mit<frmZahlungsbedingungen> },
    { "frmMahnstufen", &MahnstufenDeklaration, &mit<frmMahnstufen> },
    { "frmZahlungsarten", &ZahlungsartenDeklaration },
    { "frmWaehrungen", &WaehrungenDeklaration, &mit<frmWaehrungen> },
    { "frmUST", &USTDeklaration, &mit<frmUST> },
    { "frmEinkaufskonto", &EinkaufskontoDeklaration },
    { "frmErloeskonto", &ErloeskontoDeklaration },
    { "frmKostenarten", &KostenartenDeklaration },
    { "frmKostenstellen", &KostenstellenDeklaration },
    // countries, postcodes and banks
    { "frmLaender", &LaenderDeklaration },
    { "frmPostleitzahlen", &PostleitzahlenDeklaration, &mit<PostleitzahlenWindow> },
    { "frmBanken", &BankenDeklaration, &mit<BankenWindow> },
    // units, languages and delivery terms
    { "frmMengeneinheiten", &MengeneinheitenDeklaration },
    { "frmPreiseinheiten", &PreiseinheitenDeklaration, &mit<frmPreiseinheiten> },
    { "frmNenneinheiten", &NenneinheitenDeklaration },
    { "frmSprachen", &SprachenDeklaration, &mit<frmSprachen> },
    { "frmLieferbedingungen", &LieferbedingungenDeklaration },
    // goods and warehouse groups
    { "frmWarenklassen", &WarenklassenDeklaration },
    { "frmWarenhauptgruppen", &WarenhauptgruppenDeklaration },
    { "frmWarenuntergruppen", &WarenuntergruppenDeklaration, &mit<GruppenKaskade> },
    { "frmLagerklassen", &LagerklassenDeklaration },
    { "frmLagerhauptgruppen", &LagerhauptgruppenDeklaration },
    { "frmLageruntergruppen", &LageruntergruppenDeklaration, &mit<GruppenKaskade> },
    // article tables
    { "frmArtikelgruppen", &ArtikelgruppenDeklaration },
    { "frmDisposition", &DispositionDeklaration },
    { "frmStuecklistenarten", &StuecklistenartenDeklaration },
    { "frmDarreichungsform", &DarreichungsformDeklaration },
    // dangerous goods
    { "frmGefahrstoffkennzeichen", &GefahrstoffkennzeichenDeklaration, &mit<GefahrKennzeichen> },
    { "frmGefahrgutkennzeichen", &GefahrgutkennzeichenDeklaration, &mit<GefahrKennzeichen> },
    { "frmGGVSVerpackungen", &GGVSVerpackungenDeklaration },
    { "frmSondervorschriften", &SondervorschriftenDeklaration },
    // packing
    { "frmPackmittel", &PackmittelDeklaration, &mit<frmPackmittel> },
    { "frmVerpackungsarten", &VerpackungsartenDeklaration, &mit<frmVerpackungsarten> },
    { "frmTransportarten", &TransportartenDeklaration },
};

// Returns the first row whose name matches exactly, case included: "frmUST" is found, "frmust" is
// not. Of two rows with the same name only the first could be reached.
const Eintrag* finde(const QString& name)
{
    for (const Eintrag& e : kFenster) {
        if (name == QLatin1String(e.name))
            return &e;
    }
    return nullptr;
}

// Both createWindow and the registry callbacks end here, so a window is made the same way
// whichever path asks for it.
CodeTableWindow* erstelle(const Eintrag& e, const WindowContext& context)
{
    CodeTableDeclaration d = e.deklaration();
    // Only one branch is evaluated, so d is moved from once.
    return e.fabrik ? e.fabrik(std::move(d), context) : new CodeTableWindow(std::move(d), context);
}

} // namespace

QStringList windowNames()
{
    QStringList names;
    for (const Eintrag& e : kFenster)
        names.append(QString::fromLatin1(e.name));
    return names;
}

// Runs the declaration function without making a window, which is why no WindowContext is needed.
CodeTableDeclaration declaration(const QString& windowName)
{
    const Eintrag* e = finde(windowName);
    return e ? e->deklaration() : CodeTableDeclaration {};
}

CodeTableWindow* createWindow(const QString& windowName, const WindowContext& context)
{
    const Eintrag* e = finde(windowName);
    return e ? erstelle(*e, context) : nullptr;
}

// Pairs each name with a callback. No window exists until a callback runs, and each run makes a
// new one.
QList<services::frame::WindowEntry> windows()
{
    QList<services::frame::WindowEntry> all;
    for (const Eintrag& e : kFenster) {
        // Capturing by reference works because e refers to an element of the static kFenster. If
        // the loop copied its rows, the reference would dangle after each pass. The stated return
        // type converts the result to the base pointer that the registry entry uses.
        all.append({ QString::fromLatin1(e.name),
            [&e](const WindowContext& c) -> services::frame::MaintenanceWindow* { return erstelle(e, c); } });
    }
    return all;
}

} // namespace tarvik::codetables
