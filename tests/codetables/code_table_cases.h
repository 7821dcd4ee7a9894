/*
 * Holds one list of cases that tells a test how to get a new row saved in each code-table window.
 * A test runs the case's preparing SQL, opens the window in create mode, fills the mandatory
 * controls from first to last and saves. It then reads the row back by table and key column, with
 * the client added where the table has one. The same list feeds the parameterised test and is
 * compared with the registered window names, so a newly registered window needs an entry here.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <ostream>
#include <utility>

namespace tarvik::test {

// A window and what makes a row of it savable: its key and mandatory fields, in the order a
// person fills them (a class before its main group).
struct Window {
    // Passed to createWindow, and also used as the name of the parameterised test, so it has to be
    // unique and limited to letters, digits and underscores. The rows of emptyFields() are matched
    // to it by exact text.
    const char* window;
    // Goes into the SELECT as it stands, so it must be the real table name, which can't be derived
    // from the window: frmRechnungsarten is read from Sammelrechnungsarten.
    const char* table;
    // Compared after saving with the text of txtDaten(0). That text is turned into a number first,
    // except when the column is PLZ, whose key is compared as text.
    const char* keyColumn;
    // True adds "AND Mandant = 1" to the query that reads the row back. The countries, postcodes
    // and banks have false and are found by their key alone.
    bool perClient;
    // The order counts because set() demands that a combo already has the wanted row:
    // cmbWarenklasse gets 2 before cmbWarenhauptgruppe gets 4. cmbPLZ is the exception, as it goes
    // through type(), which keeps a value without a row as text. Numbers are written as typed,
    // with a decimal comma ("395,5").
    QList<std::pair<const char*, const char*>> mandatory; // control → text or combo id
    // SQL statements run in order before the window is created, so that its combos can offer the
    // new rows. Cases that need none leave the member out.
    QStringList prepare = {}; // rows the window needs first
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Window.
// Without it a failing case would be printed as the raw bytes of the struct.
inline void PrintTo(const Window& w, std::ostream* os)
{
    *os << w.window;
}

// The list is built on the first call, so test registration in another source file can use it
// without depending on the order in which globals are initialised.
inline const QList<Window>& windows()
{
    // Optional controls must stay out of the mandatory pairs: the test empties the optional ones
    // after filling these, which would wipe the value again. Only frmPostleitzahlen fills
    // txtDaten(0), since its key is typed. For frmLageruntergruppen, the prepared row puts main
    // group 900 under class 4; the pairs then choose class 4, main group 900 and type the name.
    // Texts are decoded as UTF-8, so the umlauts need this file to be saved in that encoding.
    static const QList<Window> all {
        { "frmAnreden", "Anreden", "AnredeID", true, { { "txtDaten(1)", "Dr." } } },
        { "frmAbteilungen", "Abteilungen", "AbteilungID", true, { { "txtDaten(1)", "Lager" }, { "txtDaten(2)", "Halle 1" } } },
        { "frmAenderungsgruende", "Aenderungsgruende", "AenderungsgrundID", true,
            { { "txtDaten(1)", "Korrektur" }, { "txtDaten(2)", "Tippfehler" } } },
        { "frmAnwendergruppen", "Anwendergruppen", "AnwendergruppeID", true,
            { { "txtDaten(1)", "Einkauf" }, { "txtDaten(2)", "Einkäufer" } } },
        { "frmPersonalgruppen", "Personalgruppen", "PersonalgruppeID", true, { { "txtDaten(1)", "Aushilfen" } } },
        { "frmSperrgruende", "Sperrgruende", "SperrgrundID", true, { { "txtDaten(1)", "Insolvenz" } } },
        { "frmBranchen", "Branchen", "BrancheID", true, { { "txtDaten(1)", "Handel" } } },
        { "frmVerband", "Verbaende", "VerbandID", true, { { "txtDaten(1)", "IHK" } } },
        { "frmKundengruppen", "Kundengruppen", "KundengruppeID", true, { { "txtDaten(1)", "Großkunden" } } },
        { "frmLieferantengruppen", "Lieferantengruppen", "LieferantengruppeID", true, { { "txtDaten(1)", "Spediteure" } } },
        { "frmAuftragsarten", "Auftragsarten", "AuftragsartID", true,
            { { "txtDaten(1)", "Muster" }, { "txtDaten(2)", "Musterlieferung" } } },
        { "frmSondertexte", "Sondertexte", "SondertextID", true, { { "txtDaten(1)", "Hinweis" } } },
        { "frmKopfFusstexte", "KopfFusstexte", "KopfFusstextID", true, { { "txtDaten(1)", "Standard" } } },
        { "frmLiefertermintexte", "Liefertermintexte", "LiefertermintextID", true, { { "txtDaten(1)", "ab Werk" } } },
        { "frmBestellarten", "Bestellarten", "BestellartID", true,
            { { "txtDaten(1)", "Abruf" }, { "txtDaten(2)", "Abruf aus Rahmenvertrag" } } },
        { "frmRechnungsarten", "Sammelrechnungsarten", "SammelrechnungsartID", true, { { "txtDaten(1)", "Monatlich" } } },
        { "frmVerkaufsgruppen", "Verkaufsgruppen", "VerkaufsgruppeID", true, { { "txtDaten(1)", "Innendienst" } } },
        { "frmVersandarten", "Versandarten", "VersandartID", true, { { "txtDaten(1)", "Kurier" } } },
        { "frmZahlungsbedingungen", "Zahlungsbedingungen", "ZahlungsbedingungID", true, { { "txtDaten(1)", "netto" } } },
        { "frmMahnstufen", "Mahnstufen", "MahnstufeID", true,
            { { "txtDaten(1)", "4. Mahnung" }, { "txtDaten(2)", "Inkasso" }, { "txtDaten(6)", "15,00" } } },
        { "frmZahlungsarten", "Zahlungsarten", "ZahlungsartID", true, { { "txtDaten(1)", "Scheck" } } },
        { "frmWaehrungen", "Waehrungen", "WaehrungsID", true,
            { { "txtDaten(2)", "HUF" }, { "txtDaten(3)", "1" }, { "txtDaten(4)", "395,5" } } },
        { "frmUST", "UST", "USTID", true, { { "txtDaten(1)", "10,7" } } },
        { "frmEinkaufskonto", "Einkaufskonto", "EinkaufskontoID", true,
            { { "txtDaten(1)", "Wareneingang" }, { "txtDaten(4)", "3200" }, { "txtDaten(5)", "3425" } } },
        { "frmErloeskonto", "Erloeskonten", "ErloeskontoID", true,
            { { "txtDaten(1)", "Erlöse" }, { "txtDaten(4)", "8100" }, { "txtDaten(5)", "8125" } } },
        { "frmKostenarten", "Kostenarten", "KostenartID", true, { { "txtDaten(1)", "Porto" }, { "txtDaten(4)", "4910" } } },
        { "frmKostenstellen", "Kostenstellen", "KostenstelleID", true, { { "txtDaten(1)", "Versand" } } },
        { "frmLaender", "Laender", "LandID", false, { { "txtDaten(1)", "XK" } } },
        { "frmPostleitzahlen", "Postleitzahlen", "PLZ", false,
            { { "cmbLaender", "1" }, { "txtDaten(0)", "99998" }, { "txtDaten(2)", "Musterstadt" } } },
        { "frmBanken", "Bankleitzahlen", "BLZID", false,
            { { "txtDaten(1)", "10010010" }, { "txtDaten(2)", "Postbank" }, { "cmbLaender", "1" }, { "cmbPLZ", "10559" },
                { "txtDaten(6)", "Berlin" } } },
        { "frmMengeneinheiten", "Mengeneinheiten", "MengeneinheitID", true,
            { { "txtDaten(2)", "Bund" }, { "txtDaten(3)", "2,5" } } },
        { "frmPreiseinheiten", "Preiseinheiten", "PreiseinheitID", true, { { "txtDaten(1)", "100" } } },
        { "frmNenneinheiten", "Nenneinheiten", "NenneinheitID", true, { { "txtDaten(1)", "DN 50" } } },
        { "frmSprachen", "Sprachen", "SpracheID", true, { { "txtDaten(1)", "DK" } } },
        { "frmLieferbedingungen", "Lieferbedingungen", "LieferbedingungID", true,
            { { "cmbSprache", "1" }, { "txtDaten(1)", "FCA Hamburg" } } },
        { "frmWarenklassen", "Warenklassen", "WarenklasseID", true, { { "txtDaten(1)", "Ersatzteile" } } },
        { "frmWarenhauptgruppen", "Warenhauptgruppen", "WarenhauptgruppeID", true,
            { { "cmbWarenklasse", "1" }, { "txtDaten(1)", "Getränke" } } },
        { "frmWarenuntergruppen", "Warenuntergruppen", "WarenuntergruppeID", true,
            { { "cmbWarenklasse", "2" }, { "cmbWarenhauptgruppe", "4" }, { "txtDaten(1)", "Stahl" } } },
        { "frmLagerklassen", "Lagerklassen", "LagerklasseID", true, { { "txtDaten(1)", "Freilager" } } },
        { "frmLagerhauptgruppen", "Lagerhauptgruppen", "LagerhauptgruppeID", true,
            { { "cmbLagerklasse", "2" }, { "txtDaten(1)", "Kühlzelle 1" } } },
        { "frmLageruntergruppen", "Lageruntergruppen", "LageruntergruppeID", true,
            { { "cmbLagerklasse", "4" }, { "cmbLagerHauptgruppe", "900" }, { "txtDaten(1)", "Säuren" } },
            { QString::fromUtf8("INSERT INTO Lagerhauptgruppen (Mandant, LagerhauptgruppeID, Lagerhauptgruppe, LagerklasseID) "
                                "VALUES (1, 900, 'Halle G', 4)") } },
        { "frmArtikelgruppen", "Artikelgruppen", "ArtikelgruppeID", true, { { "txtDaten(1)", "Werkzeuge" } } },
        { "frmDisposition", "Dispositionsschluessel", "DispositionsschluesselID", true, { { "txtDaten(1)", "Bestellpunkt" } } },
        { "frmStuecklistenarten", "Stuecklistenarten", "StuecklistenArtID", true,
            { { "txtDaten(1)", "Montage" }, { "txtDaten(2)", "Montagestückliste" } } },
        { "frmDarreichungsform", "Darreichungsformen", "DarreichungsformID", true,
            { { "txtDaten(1)", "Tablette" }, { "cmbMengeneinheit", "1" } } },
        { "frmGefahrstoffkennzeichen", "Gefahrstoffkennzeichen", "GefahrstoffID", true,
            { { "txtDaten(1)", "Xn" }, { "txtDaten(2)", "gesundheitsschädlich" } } },
        { "frmGefahrgutkennzeichen", "Gefahrgutkennzeichen", "GefahrgutID", true,
            { { "txtDaten(1)", "Klasse 3" }, { "txtDaten(2)", "entzündbare Flüssigkeiten" } } },
        { "frmGGVSVerpackungen", "GGVSVerpackungen", "GGVSVerpackungID", true, { { "txtDaten(1)", "Fass" } } },
        { "frmSondervorschriften", "Sondervorschriften", "SondervorschriftID", true,
            { { "txtDaten(1)", "12" }, { "txtDaten(2)", "begrenzte Mengen" } } },
        { "frmPackmittel", "Packmittel", "PackmittelID", true, { { "txtDaten(1)", "Gitterbox" } } },
        { "frmVerpackungsarten", "Verpackungsarten", "VerpackungsartID", true, { { "txtDaten(1)", "Karton" } } },
        { "frmTransportarten", "Transportarten", "TransportartID", true,
            { { "txtDaten(1)", "LKW" }, { "txtDaten(2)", "Sattelzug" }, { "txtDaten(4)", "24" }, { "txtDaten(5)", "1,25" },
                { "cmbMengeneinheit", "1" }, { "cmbWahrung", "1" } } },
    };
    // Hands out the list itself and not a copy, so a reference to one of its elements, such as
    // windowCase() returns, stays valid after the call.
    return all;
}

} // namespace tarvik::test
