/*
 * Fills a database with one small, connected set of business data: code tables, partners,
 * articles, stock, and the sales and purchasing documents that refer to them. The rows go through
 * one unit of work that is committed once at the end. Keys are fixed numbers or constants, and the
 * amounts of the main order's positions come from a function of the position number, which a
 * caller can use again to work out expected values. A change to a key or a quantity therefore has
 * to be followed through the later rows that repeat it.
 */
#include "report_seed.h"

#include "db/Database.h"
#include "db/UnitOfWork.h"

#include <QVariantList>

namespace tarvik::printing::test::seed {

namespace {

const QString kBy = QStringLiteral("test");

// Writes one row per call through the unit of work it refers to, so that unit must outlive it.
// Table and column names go into the statement as text because SQL placeholders can stand only for
// values; the values themselves are bound.
struct Writer {
    db::UnitOfWork& unit;
    // INSERT INTO table (columns) VALUES (?, ...)
    void row(const char* table, const char* columns, const QVariantList& values)
    {
        const QString cols = QLatin1String(columns);
        QStringList marks;
        // One mark per value, so three values give "?, ?, ?". The column list is not compared with
        // the values here: the two must be kept equal in number and order by hand.
        for (int i = 0; i < values.size(); ++i)
            marks << QStringLiteral("?");
        unit.exec(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QLatin1String(table), cols, marks.join(QStringLiteral(", "))),
            values);
    }
};

// The order matters: the index also picks the name, the stock units 5001 to 5003 and 5011 to 5013,
// and the raw materials of the bill of materials.
const char* const kArticles[] = { "A-100", "B-200", "C-300" };

} // namespace

// Midnight at the start of the day, in local time. Month and day must form a real date in kJahr,
// otherwise the result is an invalid QDateTime.
QDateTime day(int month, int dayOfMonth)
{
    return QDateTime(QDate(kJahr, month, dayOfMonth), QTime(0, 0));
}

// Depends on n alone, so calling it again yields the same values that all() wrote for that
// position. Numbers start at 1, since 0 would give a negative article index. For n = 4 the result
// is A-100, quantity 5, price 11.48, no discount and 7 % tax.
Position position(int n)
{
    Position p;
    p.artikel = QLatin1String(kArticles[(n - 1) % 3]);
    p.menge = n % 7 + 1;
    p.preis = 10.0 + n * 0.37;
    // Every third position has the discount, and the articles also repeat every three, so it
    // always falls on C-300. Position 12 is the first with both the discount and the lower tax
    // rate.
    p.rabatt = n % 3 == 0 ? 5.0 : 0.0;
    p.ust = n % 4 == 0 ? 0.07 : 0.19;
    return p;
}

// Only inserts, so the tables must exist already. Because the keys are fixed, a second call on the
// same database would write the same keys again. With positions = 0 the document heads are still
// written, but the main order, its slips, its invoice and its credit note have no positions.
void all(db::Database& database, int positions)
{
    const int m = kMandant;
    // An invalid QVariant, bound as SQL NULL wherever a row leaves a column empty on purpose.
    const QVariant null;
    db::UnitOfWork unit(database);
    Writer w { unit };

    // Code tables
    w.row("Sprachen", "Mandant, SpracheID, SprachKuerzel, Sprache", { m, 1, QStringLiteral("DE"), QStringLiteral("Deutsch") });
    // Language 2 is used by the English customer and by the foreign name of A-100. The delivery
    // term below exists in language 1 only.
    w.row("Sprachen", "Mandant, SpracheID, SprachKuerzel, Sprache", { m, 2, QStringLiteral("GB"), QStringLiteral("English") });
    w.row("Waehrungen", "Mandant, WaehrungsID, Waehrung", { m, 1, QStringLiteral("EUR") });
    w.row("Anreden", "Mandant, AnredeID, Anrede", { m, 1, QStringLiteral("Firma") });
    w.row("Mengeneinheiten", "Mandant, MengeneinheitID, Mengeneinheit, UmrechnungsfaktorKG", { m, 1, QStringLiteral("kg"), 1.0 });
    // The piece unit has no conversion factor. The articles, stock units and document positions
    // below all use unit 1, the kilogram.
    w.row(
        "Mengeneinheiten", "Mandant, MengeneinheitID, Mengeneinheit, UmrechnungsfaktorKG", { m, 2, QStringLiteral("Stk"), null });
    // The wording and the columns state the same discount, 14 days and 2 %, so they have to be
    // changed together. The 30 days net stand only in the wording.
    w.row("Zahlungsbedingungen", "Mandant, ZahlungsbedingungID, Zahlungsbedingung, Skontotage, Skonto1",
        { m, 1, QStringLiteral("14 Tage 2 % Skonto, 30 Tage netto"), 14, 2.0 });
    w.row("Zahlungsarten", "Mandant, ZahlungsartID, Zahlungsart", { m, 1, QStringLiteral("Überweisung") });
    w.row(
        "Lieferbedingungen", "Mandant, LieferbedingungID, SpracheID, Lieferbedingung", { m, 1, 1, QStringLiteral("frei Haus") });
    w.row("Versandarten", "Mandant, VersandartID, Versandart", { m, 1, QStringLiteral("Spedition") });
    // This table is filled without a client number. The main order refers to carrier 900; the
    // English order has none.
    w.row("TourSpeditionen", "TourSpeditionID, Name1, Namenszusatz",
        { 900, QStringLiteral("Nordfracht"), QStringLiteral("Tour 3") });
    // The description holds a line break, so whatever prints it has to deal with more than one
    // line.
    w.row("Mahnstufen", "Mandant, MahnstufeID, Mahnstufe, Beschreibung, Nachfrist, Mahngebuehr",
        { m, kMahnstufe, QStringLiteral("1. Mahnung"),
            QStringLiteral(
                "Sicher haben Sie übersehen, unsere Rechnung zu begleichen.\nBitte überweisen Sie den offenen Betrag."),
            10, 5.0 });
    w.row("Dispositionsschluessel", "Mandant, DispositionsschluesselID, Dispositionsschluessel",
        { m, kDispositionsschluessel, QStringLiteral("A-Artikel") });
    w.row("Stuecklistenarten", "Mandant, StuecklistenArtID, StuecklistenArt", { m, 1, QStringLiteral("Mischung") });
    w.row("Verpackungsarten", "Mandant, VerpackungsartID, Verpackungsart", { m, 1, QStringLiteral("IBC") });

    // Client company, site, bank, staff
    w.row("Mandantenstamm",
        "Mandant, Name1, Namenszusatz, Strasse, PLZ, ORT, AnredeID, SpracheID, WaehrungsID, Telefon1, Email, Internet",
        { m, QStringLiteral("Tarvik Testhandel GmbH"), null, QStringLiteral("Hafenstraße 12"), QStringLiteral("20457"),
            QStringLiteral("Hamburg"), 1, 1, 1, QStringLiteral("040 1234560"), QStringLiteral("info@testhandel.example"),
            QStringLiteral("www.testhandel.example") });
    // ID repeats the client number, with "M" in Art beside it; BankID is the bank row's own
    // number.
    w.row("Bankenstamm", "Mandant, BankID, ID, Art, BLZ, BankName, IBAN, BIC",
        { m, 1, m, QStringLiteral("M"), QStringLiteral("20050550"), QStringLiteral("Hamburger Sparkasse"),
            QStringLiteral("DE89 2005 0550 1234 5678 90"), QStringLiteral("HASPDEHHXXX") });
    w.row("Standorte", "Mandant, StandortID, Name1, Strasse, PLZ, ORT",
        { m, kStandort, QStringLiteral("Zentrallager Hamburg"), QStringLiteral("Kai 3"), QStringLiteral("20457"),
            QStringLiteral("Hamburg") });
    // Employee 5 is named as the clerk in both orders, the offer and the purchase order.
    w.row("Personalstamm", "Mandant, PersonalID, StandortID, Name1, Vorname",
        { m, 5, kStandort, QStringLiteral("Berger"), QStringLiteral("Anna") });
    w.row("Aussendienst", "Mandant, AussendienstID, Name1, Vorname, Strasse, PLZ, ORT, SpracheID",
        { m, kAussendienst, QStringLiteral("Vogt"), QStringLiteral("Peter"), QStringLiteral("Feldweg 1"), QStringLiteral("24103"),
            QStringLiteral("Kiel"), 1 });

    // Partners
    const char* kundeCols = "Mandant, KundenID, AnredeID, Name1, Namenszusatz, Strasse, PLZ, ORT, SpracheID, WaehrungsID, "
                            "ZahlungsbedingungID, ZahlungsartID, DokumentenCode, AnzahlRechnung";
    w.row("Kunden", kundeCols,
        { m, kKunde, 1, QStringLiteral("Müller Chemie AG"), QStringLiteral("Einkauf"), QStringLiteral("Industriestraße 5"),
            QStringLiteral("40210"), QStringLiteral("Düsseldorf"), 1, 1, 1, 1, QStringLiteral("MUELLER"), 2 });
    // Leaves the salutation, the name addition and the document code NULL, where the first
    // customer has all three. Its language is 2, and it asks for one invoice copy instead of two,
    // going by AnzahlRechnung.
    w.row("Kunden", kundeCols,
        { m, kKundeEnglisch, null, QStringLiteral("Smith Chemicals Ltd"), null, QStringLiteral("1 Dock Road"),
            QStringLiteral("L1 8JQ"), QStringLiteral("Liverpool"), 2, 1, 1, 1, null, 1 });
    // Contact 50 and delivery address 60 belong to the first customer and are named by number in
    // the main order.
    w.row("AnsprechpartnerKunde", "Mandant, AnsprechpartnerID, KundenID, Name1, Namenszusatz",
        { m, 50, kKunde, QStringLiteral("Schmidt"), QStringLiteral("Klaus") });
    w.row("KundenLieferadressen", "Mandant, LieferadressID, KundenID, Name1, Namenszusatz, Strasse, PLZ, ORT",
        { m, 60, kKunde, QStringLiteral("Müller Chemie AG"), QStringLiteral("Werk 2"), QStringLiteral("Rheinallee 9"),
            QStringLiteral("47119"), QStringLiteral("Duisburg") });
    w.row("Interessenten", "Mandant, InteressentenID, AnredeID, Name1, Strasse, PLZ, ORT, SpracheID, WaehrungsID",
        { m, kInteressent, 1, QStringLiteral("Neu Labor GmbH"), QStringLiteral("Laborweg 2"), QStringLiteral("69115"),
            QStringLiteral("Heidelberg"), 1, 1 });
    w.row("Lieferanten", "Mandant, LieferantID, AnredeID, Name1, Strasse, PLZ, ORT, SpracheID, WaehrungsID, DokumentenCode",
        { m, kLieferant, 1, QStringLiteral("Chemiewerk Nord GmbH"), QStringLiteral("Werkstraße 1"), QStringLiteral("21073"),
            QStringLiteral("Hamburg"), 1, 1, QStringLiteral("CWNORD") });
    // An address of the client's own site, separate from the customers' delivery addresses above.
    // The purchase order uses number 80 as the place to deliver to.
    w.row("Lieferadressen", "Mandant, LieferadressID, StandortID, Name1, Strasse, PLZ, ORT",
        { m, 80, kStandort, QStringLiteral("Tarvik Wareneingang"), QStringLiteral("Tor 4"), QStringLiteral("20457"),
            QStringLiteral("Hamburg") });

    // Articles
    w.row("Gebinde", "Mandant, GebindeID, Gebinde", { m, 1, QStringLiteral("IBC 1000 l") });
    // In the order of kArticles. The names contain umlauts, so they are read as UTF-8; read as
    // Latin-1, each umlaut would turn into two wrong characters.
    const char* names[] = { "Natronlauge 50 %", "Salzsäure 33 %", "Reinigerkonzentrat" };
    for (int a = 0; a < 3; ++a) {
        const QString nr = QLatin1String(kArticles[a]);
        w.row("Artikelstamm",
            "Mandant, ArtikelNr, ArtikelNr2, ArtikelbezKurz, ArtikelbezLang, MengeneinheitID, ZolltarifNr, EANCode, Gewicht",
            { m, nr, QStringLiteral("N-%1").arg(a + 1), QString::fromUtf8(names[a]),
                QString(QString::fromUtf8(names[a]) + QStringLiteral(" technisch")), 1, QStringLiteral("2815120%1").arg(a),
                QStringLiteral("400638133393%1").arg(a), 1.05 + a });
        // Each price level is 1.00 above the one before: B-200 (a = 1) gets 2.50, 3.50, 4.50 and
        // 5.50. The order positions don't use these prices but take theirs from position().
        w.row("ArtikelstammVerkauf", "Mandant, ArtikelNr, VKPreis1, VKPreis2, VKPreis3, VKPreis4",
            { m, nr, 1.5 + a, 2.5 + a, 3.5 + a, 4.5 + a });
        // The stock of 100 equals the two stock units written for each article further down, 60 +
        // 40. Taking off the 10, 5 and 5 leaves 80, which is below the reorder level of 100, while
        // the stock alone just reaches it.
        w.row("ArtikelstammLager",
            "Mandant, ArtikelNr, DispositionsschluesselID, Meldebestand, Lagerbestand, Reserviermenge, Sperrmenge, Vormerkungen",
            { m, nr, kDispositionsschluessel, 100.0, 100.0, 10.0, 5.0, 5.0 });
        w.row("ArtikelstammSicherheit", "Mandant, ArtikelNr, Satzbau",
            { m, nr, QStringLiteral("UN 1824 Natriumhydroxidlösung, 8, II") });
        w.row("ArtikelstammPackmittel", "Mandant, ArtikelNr, VerpackungsID, MengeProPackmittel, GesamtgewichtPackmittel",
            { m, nr, 1, 1000.0, 1100.0 });
    }
    // Only A-100 has an English name; the other two articles have just their German ones.
    w.row("ArtikelstammFremdSprache", "Mandant, ArtikelNr, SpracheID, FremdBezKurz, FremdBezLang",
        { m, QStringLiteral("A-100"), 2, QStringLiteral("Caustic soda 50 %"), QStringLiteral("Caustic soda solution 50 %") });

    // Warehouse and stock units
    w.row("Lager", "Mandant, LagerID, StandortID, Lager", { m, 1, kStandort, QStringLiteral("Halle 1") });
    // Each storage level repeats the keys of the levels above it, and the stock units below name
    // the whole path 1 / 1 / 1.
    w.row("Lagerbereiche", "Mandant, LagerID, LagerbereichID, StandortID, Lagerbereich",
        { m, 1, 1, kStandort, QStringLiteral("Regal A") });
    w.row("Lagerzonen", "Mandant, LagerID, LagerbereichID, LagerzoneID, StandortID, Lagerzone",
        { m, 1, 1, 1, kStandort, QStringLiteral("Zone 1") });
    w.row("Buchungsarten", "Mandant, BuchungsartID, Buchungsart", { m, 8, QStringLiteral("Wareneingang") });
    const char* unitCols = "Mandant, BuchungsID, BuchungsartID, ArtikelNr, StandortID, LagerID, LagerbereichID, LagerzoneID, "
                           "Stellplatz, Charge, Verfalldatum, DatumBewegung, MengeneinheitID, Menge, Ursprungsmenge, "
                           "AnbruchJN, Verpackungsgewicht, Preis, Preiseinheit, WaehrungsID, Anwender";
    // Two units per article. The first ones, 5001 to 5003, are the units that the packing slip,
    // the delivery note, the stocktaking and the transport log refer to. Only 5002, the B-200
    // unit, is marked as opened.
    for (int a = 0; a < 3; ++a) {
        w.row("Buchungseinheiten", unitCols,
            { m, 5001 + a, 8, QLatin1String(kArticles[a]), kStandort, 1, 1, 1, QStringLiteral("01-01-0%1").arg(a + 1),
                QStringLiteral("CH-250%1").arg(a + 1), day(12, 31), day(3, 1), 1, 60.0, 60.0, a == 1 ? 1 : 0, 12.5, 2.4, 1.0, 1,
                QStringLiteral("lager1") });
        // The second unit was moved a day later than the first but expires a month earlier, so
        // sorting by movement date and sorting by expiry give different orders.
        w.row("Buchungseinheiten", unitCols,
            { m, 5011 + a, 8, QLatin1String(kArticles[a]), kStandort, 1, 1, 1, QStringLiteral("01-02-0%1").arg(a + 1),
                QStringLiteral("CH-251%1").arg(a + 1), day(11, 30), day(3, 2), 1, 40.0, 40.0, 0, 10.0, 2.5, 1.0, 1,
                QStringLiteral("lager1") });
    }

    // Sales: orders, packing slip, delivery note, invoice, credit note, dunning, commission
    const char* orderCols
        = "Mandant, AuftragsNr, AuftragsJahr, StandortID, KundenID, Verarbeitungsstatus, SachbearbeiterMandantID, "
          "SachbearbeiterKundeID, LieferadresseKundeID, ZahlungsbedingungID, ZahlungsartID, LieferbedingungID, "
          "VersandartID, TourSpeditionID, Liefertermin, BestellNrKunde, Auftragskopftext, AuftragsFusstext, "
          "Packscheinkopftext, PackscheinFusstext, Lieferscheinkopftext, LieferscheinFusstext, "
          "Rechnungkopftext, RechnungFusstext, DatumAnlage";
    // The full case: contact, delivery address, carrier, the customer's order number and all eight
    // head and foot texts are set.
    w.row("Auftragskopf", orderCols,
        { m, kAuftragsNr, kJahr, kStandort, kKunde, 90, 5, 50, 60, 1, 1, 1, 1, 900, day(3, 10), QStringLiteral("B-4711"),
            QStringLiteral("Vielen Dank für Ihren Auftrag."), QStringLiteral("Es gelten unsere AGB."),
            QStringLiteral("Packen Sie sorgfältig."), QStringLiteral("Gefahrgut beachten."), QStringLiteral("Wir liefern Ihnen:"),
            QStringLiteral("Ware ordnungsgemäß erhalten."), QStringLiteral("Wir berechnen Ihnen:"),
            QStringLiteral("Zahlbar ohne Abzug."), day(3, 3) });
    // The sparse counterpart: the contact, delivery address, carrier, customer's order number and
    // all texts are NULL.
    w.row("Auftragskopf", orderCols,
        { m, kAuftragsNrGB, kJahr, kStandort, kKundeEnglisch, 90, 5, null, null, 1, 1, 1, 1, null, day(3, 12), null, null, null,
            null, null, null, null, null, null, day(3, 4) });
    const char* posCols = "Mandant, AuftragsNr, AuftragsJahr, Auftragsposition, StandortID, ArtikelNr, Menge, MengeneinheitID, "
                          "Preis, PreisProeinheit, Rabatt, ust, GebindeID, Liefertermin, Liefermenge";
    // There is no discount column here. An invoice position carries the key of its order position,
    // and the discount is stored only there.
    const char* invPosCols
        = "Mandant, RechnungsNr, RechnungsJahr, Rechnungsposition, AuftragsNr, AuftragsJahr, Auftragsposition, "
          "ArtikelNr, Menge, MengeneinheitID, Preis, PreisProeinheit, ust";
    const char* invCols = "Mandant, RechnungsNr, RechnungsJahr, Standort, AuftragsNr, AuftragsJahr, LieferscheinNr, "
                          "LieferscheinJahr, GutschriftJN, DatumAnlage";
    // The papers form a chain: the packing slip names the order, the delivery note names the
    // packing slip, and the invoice names both the order and the delivery note.
    w.row("Packscheinkopf", "Mandant, PackscheinNr, PackscheinJahr, StandortID, AuftragsNr, AuftragsJahr, DatumAnlage",
        { m, kPackscheinNr, kJahr, kStandort, kAuftragsNr, kJahr, day(3, 5) });
    w.row("Lieferscheinkopf", "Mandant, LieferscheinNr, LieferscheinJahr, Standort, PackscheinNr, PackscheinJahr, DatumAnlage",
        { m, kLieferscheinNr, kJahr, kStandort, kPackscheinNr, kJahr, day(3, 6) });
    w.row("VKRechnungskopf", invCols,
        { m, kRechnungsNr, kJahr, kStandort, kAuftragsNr, kJahr, kLieferscheinNr, kJahr, 0, day(3, 14) });
    // Credit notes share the table with invoices and differ by GutschriftJN = 1. This one names
    // the order but neither a delivery note nor the invoice it relates to.
    w.row("VKRechnungskopf", invCols, { m, kGutschriftNr, kJahr, kStandort, kAuftragsNr, kJahr, null, null, 1, day(3, 20) });
    // The same n numbers the position in each document. With positions = 5 the order and invoice
    // get five each, the packing slip and delivery note three, and the credit note two.
    for (int n = 1; n <= positions; ++n) {
        const Position p = position(n);
        // Delivered quantity equals ordered quantity, so nothing of this order is left open.
        w.row("Auftragsposition", posCols,
            { m, kAuftragsNr, kJahr, n, kStandort, p.artikel, p.menge, 1, p.preis, 1.0, p.rabatt, p.ust, 1, day(3, 10),
                p.menge });
        w.row("VKRechnungsposition", invPosCols,
            { m, kRechnungsNr, kJahr, n, kAuftragsNr, kJahr, n, p.artikel, p.menge, 1, p.preis, 1.0, p.ust });
        if (n <= 3) {
            // Units and articles follow the same order, so the unit holds the position's article:
            // position 2 is B-200 and takes unit 5002.
            const int unitID = 5001 + (n - 1) % 3;
            w.row("Packscheinposition",
                "Mandant, PackscheinNr, PackscheinJahr, Packscheinposition, StandortID, AuftragsNr, AuftragsJahr, "
                "Auftragsposition, ArtikelNr, Liefertermin, Auftragsmenge, Packmenge, BuchungsID",
                { m, kPackscheinNr, kJahr, n, kStandort, kAuftragsNr, kJahr, n, p.artikel, day(3, 10), p.menge, p.menge,
                    unitID });
            w.row("Lieferscheinposition",
                "Mandant, LieferscheinNr, LieferscheinJahr, Lieferscheinposition, Standort, PackscheinNr, PackscheinJahr, "
                "Packscheinposition, ArtikelNr, Liefertermin, Liefermenge, BuchungsID",
                { m, kLieferscheinNr, kJahr, n, kStandort, kPackscheinNr, kJahr, n, p.artikel, day(3, 10), p.menge, unitID });
        }
        // Credits a quantity of 1 for each of the first two positions at the invoiced price: 10.37
        // + 10.74 = 21.11 net.
        if (n <= 2)
            w.row("VKRechnungsposition", invPosCols,
                { m, kGutschriftNr, kJahr, n, kAuftragsNr, kJahr, n, p.artikel, 1.0, 1, p.preis, 1.0, p.ust });
    }
    // The English order: one position of the article that has an English name, still open.
    w.row("Auftragsposition", posCols,
        { m, kAuftragsNrGB, kJahr, 1, kStandort, QStringLiteral("A-100"), 30.0, 1, 2.0, 1.0, 0.0, 0.19, 1, day(3, 12), 0.0 });
    // Invoiced without a delivery note, as none is written for this order. Its one position comes
    // to 30 * 2.00 = 60.00 net, or 71.40 with 19 % tax.
    w.row("VKRechnungskopf", invCols, { m, kRechnungsNrGB, kJahr, kStandort, kAuftragsNrGB, kJahr, null, null, 0, day(3, 15) });
    w.row("VKRechnungsposition", invPosCols,
        { m, kRechnungsNrGB, kJahr, 1, kAuftragsNrGB, kJahr, 1, QStringLiteral("A-100"), 30.0, 1, 2.0, 1.0, 0.19 });
    // The invoice is dated 14 March; 30 days net end on 13 April, so a reminder on 20 April comes
    // after the due date.
    w.row("Mahnungen", "Mandant, Standort, MahnstufeID, RechnungsNr, RechnungsJahr, DatumAnlage",
        { m, kStandort, kMahnstufe, kRechnungsNr, kJahr, day(4, 20) });
    // 5 % of 1000.00 is 50.00. The base amount is a fixed figure and does not follow the number of
    // order positions.
    w.row("AussendienstProvisionen",
        "Mandant, AussendienstID, KundenID, AuftragsNr, AuftragsJahr, Auftragsbetrag, ProvisionsSatz, Provisionsbetrag, "
        "NettoJN, DatumAnlage",
        { m, kAussendienst, kKunde, kAuftragsNr, kJahr, 1000.0, 5.0, 50.0, 1, day(3, 20) });

    // Offer
    w.row("Angebotskopf",
        "Mandant, AngebotsNr, AngebotsJahr, StandortID, InteressentenID, SachbearbeiterMandantID, ZahlungsbedingungID, "
        "ZahlungsartID, LieferbedingungID, VersandartID, Liefertermin, Angebotskopftext, AngebotsFusstext, DatumAnlage",
        { m, kAngebotsNr, kJahr, kStandort, kInteressent, 5, 1, 1, 1, 1, day(4, 1), QStringLiteral("Wir bieten Ihnen an:"),
            QStringLiteral("Gültig vier Wochen."), day(2, 20) });
    // The offer goes to the prospect, not to a customer. Its positions are 10 and 20 at 3.00,
    // which makes 90.00 net.
    for (int n = 1; n <= 2; ++n)
        w.row("Angebotsposition",
            "Mandant, AngebotsNr, AngebotsJahr, Angebotsposition, ArtikelNr, Menge, Preis, PreisProeinheit, MengeneinheitID, ust",
            { m, kAngebotsNr, kJahr, n, QLatin1String(kArticles[n - 1]), 10.0 * n, 3.0, 1.0, 1, 0.19 });

    // Purchasing
    w.row("Bestellkopf",
        "Mandant, BestellNr, Bestelljahr, StandortID, LieferantID, SachbearbeiterMandantID, LieferadresseID, "
        "ZahlungsbedingungID, ZahlungsartID, LieferbedingungID, VersandartID, Lieferdatum, Kopftext, Fusstext, DatumAnlage",
        { m, kBestellNr, kJahr, kStandort, kLieferant, 5, 80, 1, 1, 1, 1, day(3, 25), QStringLiteral("Wir bestellen:"),
            QStringLiteral("Bitte Lieferschein beilegen."), day(3, 1) });
    // Ordered are 100 and 200, delivered 20 each, so 80 and 180 remain open.
    for (int n = 1; n <= 2; ++n)
        w.row("Bestellposition",
            "Mandant, BestellNr, Bestelljahr, Bestellposition, StandortID, LieferantID, ArtikelNr, ArtikelNrLieferant, Menge, "
            "Liefermenge, Preis, PreisProeinheit, MengeneinheitID, ust, LagerID, ChargeEigene, Lieferdatum",
            { m, kBestellNr, kJahr, n, kStandort, kLieferant, QLatin1String(kArticles[n - 1]), QStringLiteral("L-%1").arg(n),
                100.0 * n, 20.0, 1.2, 1.0, 1, 0.19, 1, QStringLiteral("E-%1").arg(n), day(3, 25) });
    const char* ekCols = "Mandant, RechnungsNr, RechnungsJahr, StandortID, LieferantID, RechnungsNrLieferant, GutschriftJN, "
                         "ZahlungsbedingungID, DatumBuchung, DatumAnlage";
    w.row("EKRechnungskopf", ekCols,
        { m, kEKRechnungsNr, kJahr, kStandort, kLieferant, QStringLiteral("RN-998"), 0, 1, day(3, 28), day(3, 27) });
    // As in sales, the credit note shares the invoice table and is told apart by GutschriftJN.
    w.row("EKRechnungskopf", ekCols,
        { m, kEKGutschriftNr, kJahr, kStandort, kLieferant, QStringLiteral("GS-12"), 1, 1, day(3, 29), day(3, 29) });
    const char* ekPosCols = "Mandant, RechnungsNr, RechnungsJahr, Rechnungsposition, StandortID, LieferantID, BestellNr, "
                            "Bestelljahr, Bestellposition, ArtikelNr, Bestellmenge, BestellPreis, PreisProeinheit, ust, "
                            "RechnungsMenge, Liefermenge, RechnungsPreis";
    // Billed at 1.25 against an order price of 1.20, so each position of 20 costs 1.00 more than
    // ordered.
    for (int n = 1; n <= 2; ++n)
        w.row("EKRechnungsposition", ekPosCols,
            { m, kEKRechnungsNr, kJahr, n, kStandort, kLieferant, kBestellNr, kJahr, n, QLatin1String(kArticles[n - 1]),
                100.0 * n, 1.2, 1.0, 0.19, 20.0, 20.0, 1.25 });
    // Credits 5 of the first order position at the order price, 6.00 net.
    w.row("EKRechnungsposition", ekPosCols,
        { m, kEKGutschriftNr, kJahr, 1, kStandort, kLieferant, kBestellNr, kJahr, 1, QStringLiteral("A-100"), 100.0, 1.2, 1.0,
            0.19, 5.0, 5.0, 1.2 });

    // Stocktaking: three units, the second counted differently
    w.row("InventurKopf", "Mandant, InventurID, StandortID, Bemerkung, DatumAnlage",
        { m, kInventurID, kStandort, QStringLiteral("Jahresinventur"), day(3, 31) });
    // KorrekturMenge holds the counted quantity, not the difference: unit 5002 has 57.5 against 60
    // in stock, which is 2.5 short. The second units of 40 are not part of this count.
    for (int n = 1; n <= 3; ++n)
        w.row("Inventurpositionen",
            "Mandant, InventurID, InventurPosition, StandortID, LagerID, LagerbereichID, LagerzoneID, Stellplatz, ArtikelNr, "
            "LagerMenge, MengeneinheitID, BuchungsID, KorrekturMenge",
            { m, kInventurID, n, kStandort, 1, 1, 1, QStringLiteral("01-01-0%1").arg(n), QLatin1String(kArticles[n - 1]), 60.0, 1,
                5000 + n, n == 2 ? 57.5 : 60.0 });

    // Transport log of two units
    w.row("Transportprotokoll", "Mandant, TransportID, BuchungsID", { m, kTransportID, 5001 });
    w.row("Transportprotokoll", "Mandant, TransportID, BuchungsID", { m, kTransportID, 5002 });

    // Bill of materials of C-300 from A-100 and B-200
    w.row("Stuecklistenkopf",
        "Mandant, StuecklistenNr, Version, Variante, StuecklistenBezKurz, Bezugsmenge, Ruestmenge, Standardpreis, "
        "Produktionskosten, MinFertigungsMenge, MaxFertigungsMenge, MengeneinheitID, StuecklistenArtID, GebindeID, "
        "Bemerkungen, Dateiname, DatumAnlage",
        { m, kStueckliste, 1, QStringLiteral("A"), QStringLiteral("Reinigerkonzentrat"), 100.0, 5.0, 4.2, 180.0, 50.0, 2000.0, 1,
            1, 1, QStringLiteral("Unter Rühren mischen."), QStringLiteral(""), day(1, 15) });
    // Number, version and variant together link a position to its head. The quantities 20 and 40
    // are meant per Bezugsmenge of 100.
    for (int n = 1; n <= 2; ++n)
        w.row("StuecklistenPosition",
            "Mandant, StuecklistenNr, Version, Variante, StuecklistenPosition, RohstoffNr, Menge, MengeneinheitID, Bemerkungen",
            { m, kStueckliste, 1, QStringLiteral("A"), n, QLatin1String(kArticles[n - 1]), 20.0 * n, 1,
                QStringLiteral("Rohstoff %1").arg(n) });
    // The only commit in this function; new rows belong above it to be stored together with the
    // rest.
    unit.commit();
}

} // namespace tarvik::printing::test::seed
