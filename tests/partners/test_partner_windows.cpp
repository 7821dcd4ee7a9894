// The partner windows driven as a person drives them, checked in the database.
#include "PartnerFixture.h"
#include "partners/common/AdressTeile.h"
#include "partners/frmAnsprechpartnerKunde.h"
#include "partners/frmAnsprechpartnerLieferant.h"
#include "partners/frmAussendienst.h"
#include "partners/frmFirmenstammBanken.h"
#include "partners/frmInteressenten.h"
#include "partners/frmKundenLieferadressen.h"
#include "partners/frmKundenstamm.h"
#include "partners/frmTourSpeditionen.h"
#include "services/modVerschluesseln.h"
#include "support/PasswordKey.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/LookupCombo.h"

#include <QLineEdit>
#include <QTest>

using namespace tarvik;
using namespace tarvik::partners;

namespace {

// Fixture for tests that open partner windows through the base class, press their numbered
// commands with run, and then compare the dialogs' messages and the database rows. Command "1"
// saves throughout.
class PartnerWindows : public test::PartnerTest {
protected:
    // The cast to a reference throws std::bad_cast if the name yields another kind of window, so a
    // test stops there instead of working on the wrong object.
    frmKundenstamm& kunden(bool anlegen)
    {
        return dynamic_cast<frmKundenstamm&>(open(QStringLiteral("frmKundenstamm"), anlegen));
    }
    // Marks the mandatory fields as a person does and fills every marked one.
    void pflichtfelderFuellen()
    {
        // This has to run before the loop, because the loop recognises a mandatory field by its
        // yellow background alone.
        run("2");
        for (QWidget* w : ui::allControls(window.get())) {
            if (ui::backColor(w) != ui::mandatoryYellow())
                continue;
            if (auto* c = qobject_cast<ui::LookupCombo*>(w)) {
                // An empty combo gets one made-up row, otherwise index 0 below would have nothing
                // to select.
                if (c->rowCount() == 0)
                    c->addRow({ QStringLiteral("1"), QStringLiteral("x") });
                c->setListIndex(0);
            } else if (auto* t = qobject_cast<ui::TextBase*>(w); t && t->text().isEmpty()) {
                // "7" is valid both as text and as a number, so the same filler suits either kind
                // of box. Boxes that already hold text are left alone.
                t->setText(QStringLiteral("7"));
            }
        }
    }
    // Looks a window up by name among those opened from other windows. The pointer is borrowed,
    // the entry in opened keeps ownership, and nullptr means no such window was opened, so callers
    // assert on it before use.
    services::frame::MaintenanceWindow* geoeffnet(const char* name)
    {
        auto it = opened.find(QString::fromLatin1(name));
        return it == opened.end() ? nullptr : it->second.get();
    }
};

} // namespace

// One range goes through the whole test: it starts at 20, a refused key leaves no row, 500 lifts
// it, 7 leaves it alone, and the automatic number continues from it with 501.
TEST_F(PartnerWindows, CustomerKeysTypedOrDrawn)
{
    setRange(QStringLiteral("Kund"), 20);
    frmKundenstamm& w = kunden(true);
    kundenfelder();
    type(QStringLiteral("txtDaten(0)"), QStringLiteral("A1"));
    run("1");
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(15) });
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Kunden")).toInt(), 0);
    // Two characters is the full length of "A1".
    EXPECT_EQ(box(QStringLiteral("txtDaten(0)"))->selectionLength(), 2) << "the refused key is selected for typing over";

    dialogs.clear();
    // 500 lies above the range's 20, so saving it moves the range up to 500 and later automatic
    // numbers cannot run into this customer.
    type(QStringLiteral("txtDaten(0)"), QStringLiteral("500"));
    run("1");
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(0) });
    EXPECT_EQ(value(QStringLiteral("SELECT DebitorFibu FROM Kunden WHERE KundenID = 500")).toString(), QStringLiteral("500"));
    EXPECT_EQ(range(QStringLiteral("Kund")).toLongLong(), 500);

    type(QStringLiteral("txtDaten(0)"), QStringLiteral("7"));
    run("1");
    EXPECT_EQ(range(QStringLiteral("Kund")).toLongLong(), 500) << "a lower typed key never sets the range back";

    // automatic: the key and the debtors follow the range
    click(QStringLiteral("chkNummer"));
    // The proposal is the range plus one: 500 + 1 = 501.
    EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("501"));
    // Both debtor boxes are emptied, so the 501 expected below can only come from the save filling
    // them with the key.
    type(QStringLiteral("txtDaten(21)"), QString());
    type(QStringLiteral("txtDaten(22)"), QString());
    run("1");
    EXPECT_EQ(value(QStringLiteral("SELECT Rechnungsdebitor FROM Kunden WHERE Mandant = 1 AND KundenID = 501")).toString(),
        QStringLiteral("501"));
    EXPECT_EQ(value(QStringLiteral("SELECT Anwender FROM Kunden WHERE KundenID = 501")).toString(), QStringLiteral("mueller"));
    (void)w;
}

// Two workstations save new customers (prospects) with automatic numbers, taking turns, so the
// number the key box proposed is often taken by the other one meanwhile: every row's debtors are
// its own number all the same. A debtor typed of its own stays.
TEST_F(PartnerWindows, DebtorsTakeTheNumberTheSaveDrew)
{
    // What differs between the two windows, so that the same steps can run on both; the debtor
    // box, for instance, is number 21 in one and 15 in the other.
    struct Fenster {
        const char* name;
        const char* bereich;
        const char* tabelle;
        const char* schluessel;
        const char* debitor;
    };
    // the prospect's mandatory carrier
    exec(QStringLiteral("INSERT INTO TourSpeditionen (TourSpeditionID, Name1) VALUES (1, 'Tour')"));
    for (const Fenster f : { Fenster { "frmKundenstamm", "Kund", "Kunden", "KundenID", "txtDaten(21)" },
             Fenster { "frmInteressenten", "Inter", "Interessenten", "InteressentenID", "txtDaten(15)" } }) {
        SCOPED_TRACE(f.name);
        // With the range at 20, the first number drawn is 21 in both passes.
        setRange(QString::fromLatin1(f.bereich), 20);
        // A copy of the session with a connection of its own, so the second station learns of the
        // first one's saves through the database.
        Session zweite = session;
        zweite.objConnection = database.openSecond();
        // Declared after the second session, so both windows are destroyed before it at the end of
        // each pass.
        std::unique_ptr<services::frame::MaintenanceWindow> station[2];
        station[0].reset(entries.value(QString::fromLatin1(f.name)).create(context()));
        station[1].reset(
            entries.value(QString::fromLatin1(f.name)).create({ zweite, dialogs, search, documentation(), nullptr }));
        // The fixture's helpers act on its window member. Swapping a station in lets run, type,
        // click and text work on that station, and swapping back returns it to its slot. Inside
        // the callback, station[i] holds the fixture's former window, so use window there.
        const auto an = [&](int i, auto&& tun) {
            std::swap(window, station[i]);
            tun();
            std::swap(window, station[i]);
        };
        // Both stations are prepared before either saves, so both propose 21 and at least one
        // proposal is bound to be outdated.
        for (int i : { 0, 1 })
            an(i, [&] {
                window->setWindowDirectory(verzeichnis());
                window->Aufruf(true);
                pflichtfelderFuellen();
                click(QStringLiteral("chkNummer"));
                EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("21"));
            });
        // Station 0 saves 21 and 22. Station 1, which opened with 21 proposed, then gets 23;
        // station 0 gets 24, and station 1 gets 25 and 26. The uneven order covers saves in a row
        // as well as changes of station.
        for (int i : { 0, 0, 1, 0, 1, 1 })
            an(i, [&] {
                // Messages pile up across saves, so the list is cleared to compare this save's
                // message alone.
                dialogs.clear();
                run("1");
                EXPECT_EQ(dialogs.messages(), QStringList { meldung(0) });
            });
        // The seventh save draws 27 with 900 typed as debtor. The invoice debtor is not typed and
        // still takes the number, which gives the last row 27:900/27.
        an(0, [&] {
            type(QString::fromLatin1(f.debitor), QStringLiteral("900"));
            run("1");
        });

        QStringList zeilen;
        // Each row becomes "key:debtor/invoice debtor". The placeholder %1 stands twice in the
        // query, and arg fills both places with the key column.
        for (const db::Row r : db().query(QStringLiteral("SELECT %1, DebitorFibu, Rechnungsdebitor FROM %2 ORDER BY %1")
                                              .arg(QString::fromLatin1(f.schluessel), QString::fromLatin1(f.tabelle))))
            zeilen.append(QStringLiteral("%1:%2/%3")
                              .arg(db::values::text(r.value(0)), db::values::text(r.value(1)), db::values::text(r.value(2))));
        // The whole list is compared, so a skipped number, a number used twice or an extra row
        // fails here too, not just a wrong debtor.
        EXPECT_EQ(zeilen,
            QStringList(
                { QStringLiteral("21:21/21"), QStringLiteral("22:22/22"), QStringLiteral("23:23/23"), QStringLiteral("24:24/24"),
                    QStringLiteral("25:25/25"), QStringLiteral("26:26/26"), QStringLiteral("27:900/27") }));
    }
}

// A documentation that could not be written: message 9, with the warning icon in the customer
// window and the error icon in the others.
TEST_F(PartnerWindows, FailedDocumentationIcon)
{
    documentationWritten = false;
    // Naming std::pair in the first entry fixes the element type, so the second can be written
    // with bare braces. With the inner loop this makes four passes: two windows, each for a new
    // and an existing record.
    for (const auto& [name, icon] :
        { std::pair { "frmKundenstamm", ui::Icon::Warning }, { "frmLieferanten", ui::Icon::Critical } })
        for (bool anlegen : { true, false }) {
            open(QString::fromLatin1(name), anlegen);
            dialogs.clear();
            // The documentation is command "3" for a new record and "4" in edit mode.
            run(anlegen ? "3" : "4");
            // This must be an ASSERT, because first() on an empty list below is not allowed.
            ASSERT_EQ(dialogs.shown().size(), 1) << name;
            EXPECT_EQ(dialogs.shown().first().text, meldung(9)) << name;
            EXPECT_EQ(dialogs.shown().first().icon, icon) << name;
        }
}

// Saves the same form three times and changes just the two check boxes between the saves, so each
// refusal can be traced to the box that was ticked.
TEST_F(PartnerWindows, CustomerMandatoryLayers)
{
    kunden(true);
    kundenfelder();
    type(QStringLiteral("txtDaten(0)"), QStringLiteral("10"));
    click(QStringLiteral("chkFibuUebergabeJN"));
    run("1");
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(11) }) << "bookkeeping without revenue account";
    // A second click unticks the box. It is cleared before the next one is ticked, so the next
    // message 11 cannot come from the bookkeeping rule.
    click(QStringLiteral("chkFibuUebergabeJN"));
    click(QStringLiteral("chkSammelRechnungJN"));
    dialogs.clear();
    run("1");
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(11) }) << "collective invoice without its fields";
    // With both boxes off again, the otherwise unchanged form saves, which shows that the missing
    // fields were demanded by the boxes alone.
    click(QStringLiteral("chkSammelRechnungJN"));
    dialogs.clear();
    run("1");
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(0) });
}

TEST_F(PartnerWindows, ContactFromTheCustomerKeepsItsCustomer)
{
    // 40000 is larger than a signed 16-bit integer can hold (32767), so a key narrowed on its way
    // to the contact would show up as a wrong number. It is inserted first, yet the window starts
    // at customer 2.
    kunde(1, 40000, "Großkunde");
    kunde(1, 2, "Anderer");
    frmKundenstamm& w = kunden(false);
    ASSERT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("2"));
    // Moves away from the customer shown at opening, so the contact must take the current row's
    // key and not the first one's.
    w.Navigieren(3);
    ASSERT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("40000"));
    w.AnsprechpartnerHinzufuegen();
    auto* kontakt = geoeffnet("frmAnsprechpartnerKunde");
    ASSERT_NE(kontakt, nullptr);
    EXPECT_EQ(kontakt->control<ui::LookupCombo>(QStringLiteral("cmbKunden"))->value(), QStringLiteral("40000"));
    // The customer is given by the calling window and cannot be chosen by hand here.
    EXPECT_FALSE(kontakt->control(QStringLiteral("cmbKunden"))->isEnabled());
    kontakt->control<ui::TextBase>(QStringLiteral("txtDaten(2)"))->setText(QStringLiteral("Frau Meier"));
    kontakt->control<ui::TextBase>(QStringLiteral("txtDaten(4)"))->setText(QStringLiteral("0711 1"));
    ASSERT_TRUE(kontakt->Speichern());
    EXPECT_EQ(
        value(QStringLiteral("SELECT KundenID FROM AnsprechpartnerKunde WHERE Mandant = 1 AND Name1 = 'Frau Meier'")).toInt(),
        40000);
    // toString().isEmpty() accepts NULL as well as an empty text, whereas the name suffix on the
    // next line has to be NULL.
    EXPECT_TRUE(value(QStringLiteral("SELECT Telefax FROM AnsprechpartnerKunde")).toString().isEmpty());
    EXPECT_TRUE(value(QStringLiteral("SELECT Namenszusatz FROM AnsprechpartnerKunde")).isNull());

    // the customer's list shows it as soon as it is saved; a double-click opens that contact
    ASSERT_EQ(list("lvAnsprechpartner")->rowCount(), 1);
    // Sends the signal of a double-click on row 0, the single contact. The contact window is
    // already open, and the test goes on using the same pointer to it.
    Q_EMIT list("lvAnsprechpartner")->rowDoubleClicked(0);
    EXPECT_EQ(kontakt->control<ui::TextBase>(QStringLiteral("txtDaten(2)"))->text(), QStringLiteral("Frau Meier"));
    // changing it in edit mode keeps its customer even when the combo says otherwise
    kontakt->control<ui::LookupCombo>(QStringLiteral("cmbKunden"))->setValue(2);
    // Another field is changed as well, so the save has a real edit to write while the combo
    // already names customer 2.
    kontakt->control<ui::TextBase>(QStringLiteral("txtDaten(3)"))->setText(QStringLiteral("Einkauf"));
    ASSERT_TRUE(kontakt->Speichern());
    // The table holds one contact, so the query needs no condition; 40000 shows that the combo's 2
    // was not written.
    EXPECT_EQ(value(QStringLiteral("SELECT KundenID FROM AnsprechpartnerKunde")).toInt(), 40000);
}

// Both clients own a customer 1 and a contact 1, so the keys alone cannot tell the rows apart. A
// read or write that left out the client would show up as the wrong name.
TEST_F(PartnerWindows, AClientSeesOnlyItsOwnPartners)
{
    kunde(1, 1, "Kunde von Eins");
    kunde(2, 1, "Kunde von Zwei");
    exec(QStringLiteral(
        "INSERT INTO AnsprechpartnerKunde (Mandant, AnsprechpartnerID, KundenID, Name1) VALUES (1, 1, 1, 'Eins')"));
    exec(QStringLiteral(
        "INSERT INTO AnsprechpartnerKunde (Mandant, AnsprechpartnerID, KundenID, Name1) VALUES (2, 1, 1, 'Zwei')"));
    exec(QStringLiteral("INSERT INTO Zahlungsarten (Mandant, ZahlungsartID, Zahlungsart) VALUES (2, 1, 'Bar')"));
    exec(QStringLiteral(
        "INSERT INTO Zahlungsbedingungen (Mandant, ZahlungsbedingungID, Zahlungsbedingung) VALUES (2, 1, 'sofort')"));
    exec(QStringLiteral("INSERT INTO Anreden (Mandant, AnredeID, Anrede) VALUES (2, 1, 'Frau')"));
    // The client is switched before the window opens, so its first record is already loaded for
    // client 2.
    session.lngMandant = 2;
    kunden(false);
    EXPECT_EQ(text(QStringLiteral("txtDaten(2)")), QStringLiteral("Kunde von Zwei"));
    // Client 2 has a single customer, so moving on has nowhere to go and must not reach client 1's
    // row.
    window->Navigieren(2);
    EXPECT_EQ(text(QStringLiteral("txtDaten(2)")), QStringLiteral("Kunde von Zwei"));
    kundenfelder();
    type(QStringLiteral("txtDaten(3)"), QStringLiteral("geändert"));
    // If the save is refused, the collected messages are printed with the failure and tell why.
    ASSERT_TRUE(window->Speichern()) << dialogs.messages().join(QStringLiteral(" | ")).toStdString();
    // Client 1's customer has the same KundenID, so a value here would mean the update was not
    // limited to client 2.
    EXPECT_TRUE(value(QStringLiteral("SELECT Namenszusatz FROM Kunden WHERE Mandant = 1")).isNull());
    open(QStringLiteral("frmAnsprechpartnerKunde"), false);
    EXPECT_EQ(text(QStringLiteral("txtDaten(2)")), QStringLiteral("Zwei"));
    EXPECT_EQ(combo(QStringLiteral("cmbMandanten"))->value(), QStringLiteral("2"));
}

// First moves from a supplier with accounts and an ABC class to one without, then tries a taken, a
// malformed and a free key in one new record.
TEST_F(PartnerWindows, SupplierKeysAndStaleControls)
{
    exec(QStringLiteral("INSERT INTO Einkaufskonto (Mandant, EinkaufskontoID, Einkaufskonto) VALUES (1, 5, 'Konto 5')"));
    exec(QStringLiteral("INSERT INTO Erloeskonten (Mandant, ErloeskontoID, Erloeskonto) VALUES (1, 7, 'Konto 7')"));
    lieferant(1, "100", "Vorhanden");
    exec(QStringLiteral("UPDATE Lieferanten SET UebergabeFibuJN = 1, EinkaufskontoID = 5, ErloeskontoID = 7, ABCKey = 2 WHERE "
                        "LieferantID = '100'"));
    lieferant(1, "200", "Ohne");
    open(QStringLiteral("frmLieferanten"), false);
    ASSERT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("100"));
    EXPECT_EQ(ui::checkedOption(window.get(), QStringLiteral("optABC")), 2);
    EXPECT_EQ(combo(QStringLiteral("cmbEinkaufskonto"))->value(), QStringLiteral("5"));
    EXPECT_EQ(combo(QStringLiteral("cmbErloeskonto"))->value(), QStringLiteral("7"));
    // Supplier 200 has no accounts and no class. If the controls kept what supplier 100 left in
    // them, the save below would write 5, 7 and 2 into the wrong supplier.
    window->Navigieren(2);
    ASSERT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("200"));
    EXPECT_EQ(ui::checkedOption(window.get(), QStringLiteral("optABC")), 0);
    lieferantenfelder();
    ASSERT_TRUE(window->Speichern()) << dialogs.messages().join(QStringLiteral(" | ")).toStdString();
    // An account that was not chosen is stored as NULL, not as 0.
    EXPECT_TRUE(value(QStringLiteral("SELECT EinkaufskontoID FROM Lieferanten WHERE LieferantID = '200'")).isNull());
    EXPECT_TRUE(value(QStringLiteral("SELECT ErloeskontoID FROM Lieferanten WHERE LieferantID = '200'")).isNull());
    EXPECT_EQ(value(QStringLiteral("SELECT ABCKey FROM Lieferanten WHERE LieferantID = '200'")).toInt(), 0);

    open(QStringLiteral("frmLieferanten"), true);
    lieferantenfelder();
    // This key exists already and brings message 21; "L7" further down is not a number and brings
    // message 15 instead.
    type(QStringLiteral("txtDaten(0)"), QStringLiteral("100"));
    dialogs.clear();
    run("1");
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(21) });
    type(QStringLiteral("txtDaten(0)"), QStringLiteral("L7"));
    dialogs.clear();
    run("1");
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(15) });
    EXPECT_EQ(box(QStringLiteral("txtDaten(0)"))->selectionLength(), 2) << "the refused key is selected for typing over";
    // Still the two suppliers inserted at the start, so neither refused save left a row.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Lieferanten")).toInt(), 2);
    // The same form is used on after two refusals; correcting the key is enough to save it.
    type(QStringLiteral("txtDaten(0)"), QStringLiteral("300"));
    dialogs.clear();
    run("1");
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(0) });
    EXPECT_EQ(value(QStringLiteral("SELECT KreditorFibu FROM Lieferanten WHERE LieferantID = '300'")).toString(),
        QStringLiteral("300"));
    EXPECT_EQ(value(QStringLiteral("SELECT DokumentenCode FROM Lieferanten WHERE LieferantID = '300'")).toString(),
        QStringLiteral("1"));
}

// Creditor and invoice creditor follow the typed key until they are typed over. The save writes
// the key as its number ("0303" as 303, "302 " as 302): creditors typed by hand stay as typed,
// creditors left empty or still following the key take the key as saved.
TEST_F(PartnerWindows, TypedCreditorsStayWhenTheKeyIsSavedAsItsNumber)
{
    // A null pointer and an empty text mean different things here: null leaves the box as the key
    // filled it, while "" empties it by hand.
    struct Fall {
        const char* schluessel;
        const char* kreditor; // typed after the key; nullptr: as the key left it
        const char* rechnungsKreditor;
        const char* id; // the key saved
        const char* kreditorGespeichert;
        const char* rechnungsKreditorGespeichert;
    };
    // The cases are both creditors typed, both emptied, both left following, and one of each. In
    // the last, K-5 stays while the invoice creditor, still showing "0305", is saved as 305.
    const Fall faelle[] = {
        { "0303", "K-77", "R-77", "303", "K-77", "R-77" },
        { "302 ", "", "", "302", "302", "302" },
        { "0304", nullptr, nullptr, "304", "304", "304" },
        { "0305", "K-5", nullptr, "305", "K-5", "305" },
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.schluessel);
        open(QStringLiteral("frmLieferanten"), true);
        lieferantenfelder();
        // The key is typed before the creditors, since they copy it until they are typed over.
        type(QStringLiteral("txtDaten(0)"), QString::fromLatin1(f.schluessel));
        // The box copies the key exactly as typed, leading zero and trailing blank included; the
        // number form appears with the save.
        EXPECT_EQ(text(QStringLiteral("txtDaten(18)")), QString::fromLatin1(f.schluessel)) << "the creditor follows the key";
        // This tests the pointer, not the text, so "" still gets typed and clears the box.
        if (f.kreditor)
            type(QStringLiteral("txtDaten(18)"), QString::fromLatin1(f.kreditor));
        if (f.rechnungsKreditor)
            type(QStringLiteral("txtDaten(19)"), QString::fromLatin1(f.rechnungsKreditor));
        dialogs.clear();
        run("1");
        EXPECT_EQ(dialogs.messages(), QStringList { meldung(0) });
        const QString id = QString::fromLatin1(f.id);
        // The row is looked up under the number form, so a key stored as "0303" would not be found
        // as 303.
        EXPECT_EQ(value(QStringLiteral("SELECT KreditorFibu FROM Lieferanten WHERE LieferantID = ?"), { id }).toString(),
            QString::fromLatin1(f.kreditorGespeichert));
        EXPECT_EQ(value(QStringLiteral("SELECT RechnungsKreditor FROM Lieferanten WHERE LieferantID = ?"), { id }).toString(),
            QString::fromLatin1(f.rechnungsKreditorGespeichert));
    }
}

// The supplier's article list shows the price as an amount with its currency; in edit mode the
// remarks are locked; the distance is checked as a number.
TEST_F(PartnerWindows, SupplierArticlesRemarksAndDistance)
{
    lieferant(1, "100", "Vorhanden");
    exec(QStringLiteral("INSERT INTO Artikelstamm (Mandant, ArtikelNr, ArtikelbezKurz) VALUES (1, 'A-1', 'Artikel')"));
    exec(QStringLiteral("INSERT INTO ArtikelstammLieferant (Mandant, LieferantID, ArtikelNr, ArtikelNrLieferant, Preis, "
                        "WaehrungsID) VALUES (1, '100', 'A-1', 'L-A-1', 1234.5, 1)"));
    open(QStringLiteral("frmLieferanten"), false);
    ASSERT_EQ(list("lvArtikel")->rowCount(), 1);
    // 1234.5 is shown as 1.234,50 EUR: a dot groups the thousands, a comma marks the decimals, and
    // the amount is filled up to two places.
    EXPECT_EQ(list("lvArtikel")->text(0, 5), QStringLiteral("1.234,50 EUR"));
    // Locked or disabled both count, as either keeps the remarks from being typed into. The next
    // check shows that the rest of the form is not switched off with them.
    EXPECT_TRUE(box(QStringLiteral("txtDaten(21)"))->isLocked() || !box(QStringLiteral("txtDaten(21)"))->isEnabled());
    EXPECT_TRUE(box(QStringLiteral("txtDaten(2)"))->isEnabled());
    dialogs.clear();
    // The distance is checked on leaving the box, without a save.
    typeAndLeave(QStringLiteral("txtDaten(22)"), QStringLiteral("zwölf"));
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(15) });
    EXPECT_EQ(text(QStringLiteral("txtDaten(22)")), QStringLiteral("zwölf")) << "kept to be corrected";

    open(QStringLiteral("frmLieferanten"), true);
    EXPECT_TRUE(box(QStringLiteral("txtDaten(21)"))->isEnabled() && !box(QStringLiteral("txtDaten(21)"))->isLocked())
        << "typed into when a supplier is made";
}

// Covers both ways from a customer into the bank window: double-clicking an existing account and
// adding a new one.
TEST_F(PartnerWindows, BankAccountsOfAnOwner)
{
    kunde(1, 40000, "Großkunde");
    // Accounts 1 and 2 belong to customer 40000 and account 3 to customer 5, so the list must show
    // two of the three.
    exec(QStringLiteral("INSERT INTO Bankenstamm (Mandant, BankID, ID, Art, BLZ, IBAN) VALUES (1, 1, 40000, 'K', '1', 'A'), "
                        "(1, 2, 40000, 'K', '2', 'B'), (1, 3, 5, 'K', '3', 'C')"));
    // The range stands at the highest BankID inserted, so the account added below does not draw a
    // number already in use.
    setRange(QStringLiteral("Bank"), 3);
    frmKundenstamm& w = kunden(false);
    ASSERT_EQ(list("lv")->rowCount(), 2);
    // Rows count from 0, so row 1 is the second account, BankID 2.
    Q_EMIT list("lv")->rowDoubleClicked(1);
    auto* bank = geoeffnet("frmFirmenstammBanken");
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->control<ui::TextBase>(QStringLiteral("txtDaten(0)"))->text(), QStringLiteral("2")) << "the clicked account";
    bank->Navigieren(3);
    EXPECT_EQ(bank->control<ui::TextBase>(QStringLiteral("txtDaten(0)"))->text(), QStringLiteral("2"))
        << "only the owner's accounts";

    w.KontoHinzufuegen();
    bank->control<ui::TextBase>(QStringLiteral("txtDaten(1)"))->setText(QStringLiteral("37040044"));
    bank->control<ui::TextBase>(QStringLiteral("txtDaten(3)"))->setText(QStringLiteral("532013000"));
    bank->control<ui::LookupCombo>(QStringLiteral("cmbLaender"))->setValue(1);
    // The lookup returns the base type, and the IBAN function belongs to this window's own class.
    // It needs bank code, account and country, so these are set first.
    dynamic_cast<frmFirmenstammBanken*>(bank)->IBANErstellen();
    // The account 532013000 has nine digits and is filled to ten with a leading zero. DE, the
    // check digits 89, 37040044 and 0532013000 together give the 22 characters.
    EXPECT_EQ(bank->control<ui::TextBase>(QStringLiteral("txtDaten(5)"))->text(), QStringLiteral("DE89370400440532013000"));
    ASSERT_TRUE(bank->Speichern()) << dialogs.messages().join(QStringLiteral(" | ")).toStdString();
    // Two accounts existed and one was added. Counting by type and owner also shows that the new
    // one took both from the customer.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Bankenstamm WHERE Art = 'K' AND ID = 40000")).toInt(), 3);
}

TEST_F(PartnerWindows, TourNeedsABankCodeAndDrawsFromTheSharedRange)
{
    // The shared range of client 0 and a range of the same name of the log-in client.
    setRange(QStringLiteral("TourS"), 5, 0);
    // The two ranges stand far apart, so the number drawn tells its source: 6 from client 0, 41
    // from the log-in client.
    setRange(QStringLiteral("TourS"), 40, session.lngMandant);
    open(QStringLiteral("frmTourSpeditionen"), true);
    for (auto [n, v] : { std::pair { "txtDaten(2)", "Spedition" }, { "txtDaten(4)", "Weg 1" }, { "txtDaten(5)", "Berlin" },
             { "txtDaten(7)", "1" } })
        type(QString::fromLatin1(n), QString::fromLatin1(v));
    for (const char* c : { "cmbLaender", "cmbAnreden", "cmbBrancheID" })
        combo(QString::fromLatin1(c))->setListIndex(0);
    // The test adds the postcode row itself, so there is one to choose.
    combo(QStringLiteral("cmbPLZ"))->addRow({ QStringLiteral("10115"), QStringLiteral("Berlin") });
    combo(QStringLiteral("cmbPLZ"))->setListIndex(0);
    // The bank code is still missing here, and choosing it is the one change before the second
    // save.
    run("1");
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(11) });
    combo(QStringLiteral("cmbBLZ"))->addRow({ QStringLiteral("10070000"), QStringLiteral("Bank") });
    combo(QStringLiteral("cmbBLZ"))->setListIndex(0);
    dialogs.clear();
    run("1");
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(0) });
    EXPECT_EQ(value(QStringLiteral("SELECT BLZID FROM TourSpeditionen")).toString(), QStringLiteral("10070000"));
    // One number drawn, from client 0's range only; the refused first save drew none.
    EXPECT_EQ(value(QStringLiteral("SELECT TourSpeditionID FROM TourSpeditionen")).toLongLong(), 6);
    // 5 + 1 = 6. Had the refused save drawn a number as well, both the row and the range would
    // stand at 7.
    EXPECT_EQ(range(QStringLiteral("TourS"), 0).toLongLong(), 6);
    EXPECT_EQ(range(QStringLiteral("TourS"), session.lngMandant).toLongLong(), 40);
    // lower() also catches a row whose key differs in case, so a second range created beside the
    // first would be counted.
    EXPECT_EQ(
        value(QStringLiteral("SELECT COUNT(*) FROM Nummernkreise WHERE Mandant = 0 AND lower(Schluessel) = 'tours'")).toInt(), 1);
}

TEST_F(PartnerWindows, APostcodeTypedThatTheListLacksIsStoredAndShownAsTyped)
{
    open(QStringLiteral("frmTourSpeditionen"), true);
    for (auto [n, v] : { std::pair { "txtDaten(2)", "Spedition" }, { "txtDaten(4)", "Weg 1" }, { "txtDaten(5)", "Dorf" },
             { "txtDaten(7)", "1" } })
        type(QString::fromLatin1(n), QString::fromLatin1(v));
    for (const char* c : { "cmbLaender", "cmbAnreden", "cmbBrancheID" })
        combo(QString::fromLatin1(c))->setListIndex(0);
    combo(QStringLiteral("cmbBLZ"))->addRow({ QStringLiteral("10070000"), QStringLiteral("Bank") });
    combo(QStringLiteral("cmbBLZ"))->setListIndex(0);
    ui::LookupCombo* plz = combo(QStringLiteral("cmbPLZ"));
    // The text is entered key by key and the box is left with Tab, because choosing a row by index
    // would never produce a postcode outside the list.
    plz->lineEdit()->setFocus();
    QTest::keyClicks(plz->lineEdit(), QStringLiteral("A-6991"));
    QTest::keyClick(plz->lineEdit(), Qt::Key_Tab);
    // Ensures the case is the intended one: had the combo matched a row, the checks below would
    // prove nothing about typed text.
    ASSERT_FALSE(plz->hasValue()) << "no postcode of the list was chosen";
    run("1");
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(0) });
    EXPECT_EQ(value(QStringLiteral("SELECT PLZ FROM TourSpeditionen")).toString(), QStringLiteral("A-6991"));

    open(QStringLiteral("frmTourSpeditionen"), false);
    // Compares the combo's text and not its value, since the stored postcode need not match any
    // row.
    EXPECT_EQ(combo(QStringLiteral("cmbPLZ"))->text(), QStringLiteral("A-6991"));
}

TEST_F(PartnerWindows, ArchivePasswordNeverShownInClear)
{
    // Set up before the first encryption and kept until the test ends, because the password is
    // decrypted again further down.
    const test::PasswordKey key(session);
    kunde(1, 3, "Kunde");
    exec(QStringLiteral("UPDATE Kunden SET PWDDokumente = ?"),
        { services::modVerschluesseln::Verschluesseln(session, QStringLiteral("geheim")) });
    kunden(false);
    // The box shows neither the password nor nothing, so it is visible that one is stored without
    // revealing it.
    EXPECT_NE(text(QStringLiteral("txtDaten(28)")), QStringLiteral("geheim"));
    EXPECT_FALSE(text(QStringLiteral("txtDaten(28)")).isEmpty());
    kundenfelder();
    ASSERT_TRUE(window->Speichern()) << dialogs.messages().join(QStringLiteral(" | ")).toStdString();
    // Decrypting gives the old password, so the save did not take the text shown in the box for a
    // new one.
    EXPECT_EQ(services::modVerschluesseln::Entschluesseln(session, value(QStringLiteral("SELECT PWDDokumente FROM Kunden"))),
        QStringLiteral("geheim"))
        << "untouched keeps it";
    // Both password boxes are emptied before the save; this removes the password, and the column
    // becomes NULL.
    type(QStringLiteral("txtDaten(28)"), QString());
    type(QStringLiteral("txtDaten(29)"), QString());
    ASSERT_TRUE(window->Speichern()) << dialogs.messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(value(QStringLiteral("SELECT PWDDokumente FROM Kunden")).isNull());
}

TEST_F(PartnerWindows, WebAndMailButtonsRefuseWhatIsNoAddress)
{
    kunden(true);
    // This local list hides the fixture's method of the same name, which therefore cannot be
    // called by its plain name in this test.
    QList<QUrl> geoeffnet;
    auto& w = dynamic_cast<frmKundenstamm&>(*window);
    // Replaces the opening of addresses with a recorder, so no browser or mail program starts and
    // an accepted address would land in the list. The function refers to a local list and must not
    // be called after the test body ends.
    w.adressTeile()->setOeffner([&](const QUrl& u) {
        geoeffnet.append(u);
        return true;
    });
    type(QStringLiteral("txtDaten(12)"), QStringLiteral("file:///etc/passwd"));
    w.adressTeile()->WebOeffnen(QStringLiteral("txtDaten(12)"));
    // The part after the question mark would become an extra field of the mail link, here a blind
    // copy, so the text is not accepted as a plain address.
    type(QStringLiteral("txtDaten(11)"), QStringLiteral("a@b?bcc=c"));
    w.adressTeile()->MailOeffnen(QStringLiteral("txtDaten(11)"));
    // The messages come in the order of the calls, web before mail. The parentheses around the
    // list are needed because braces do not shield a comma from the macro.
    EXPECT_EQ(dialogs.messages(), (QStringList { meldung(113), meldung(112) }));
    EXPECT_TRUE(geoeffnet.isEmpty());
}

TEST_F(PartnerWindows, SupplierContactsAndAccountsTakeTheSupplier)
{
    lieferant(1, "4711", "Lieferant");
    open(QStringLiteral("frmLieferanten"), false);
    ASSERT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("4711"));
    // Despite its prefix, this control is a button, and pressing it opens the contact window for
    // the supplier shown.
    QTest::mouseClick(window->control<ui::CommandButton>(QStringLiteral("cmbAnsprechpartner")), Qt::LeftButton);
    auto* kontakt = geoeffnet("frmAnsprechpartnerLieferant");
    ASSERT_NE(kontakt, nullptr);
    kontakt->control<ui::TextBase>(QStringLiteral("txtDaten(2)"))->setText(QStringLiteral("Herr Wagner"));
    kontakt->control<ui::TextBase>(QStringLiteral("txtDaten(4)"))->setText(QStringLiteral("040 1"));
    ASSERT_TRUE(kontakt->Speichern()) << dialogs.messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT LieferantID FROM AnsprechpartnerLieferant")).toString(), QStringLiteral("4711"));

    QTest::mouseClick(window->control<ui::CommandButton>(QStringLiteral("cmdKonto")), Qt::LeftButton);
    auto* bank = geoeffnet("frmFirmenstammBanken");
    ASSERT_NE(bank, nullptr);
    bank->control<ui::TextBase>(QStringLiteral("txtDaten(1)"))->setText(QStringLiteral("20040000"));
    ASSERT_TRUE(bank->Speichern()) << dialogs.messages().join(QStringLiteral(" | ")).toStdString();
    // The bank table keeps the owner as a number with a letter for its kind, L for suppliers and K
    // for customers, while the contact above stores the supplier's key as text.
    EXPECT_EQ(value(QStringLiteral("SELECT ID FROM Bankenstamm WHERE Art = 'L'")).toInt(), 4711);

    // Shows the record anew before the rows of both lists are counted.
    window->DatensatzAnzeigen();
    EXPECT_EQ(list("lvAnsprechpartner")->rowCount(), 1);
    EXPECT_EQ(list("lv")->rowCount(), 1);
}

// The search hands back the chosen supplier's key as text; the window finds the row by its text
// key, whether it is a number ("70001"), has leading zeros or is no number at all.
TEST_F(PartnerWindows, SupplierSearchFindsTheChosenKey)
{
    lieferant(1, "70001", "Nummer");
    lieferant(1, "L-7", "Alt");
    // "00123" and "123" are two suppliers with the same numeric value, so a search that compared
    // numbers could land on the wrong one.
    lieferant(1, "00123", "Nullen");
    lieferant(1, "123", "Ohne Nullen");
    lieferant(2, "70002", "Anderer Mandant");
    open(QStringLiteral("frmLieferanten"), false);
    // The order matters: the last case expects the row left by the case before it, so "123" has to
    // come directly before "70002".
    const struct {
        const char* chosen;
        const char* shown; // the key shown afterwards
        const char* name;
    } cases[] = {
        { "70001", "70001", "Nummer" }, { "L-7", "L-7", "Alt" }, { "00123", "00123", "Nullen" }, { "123", "123", "Ohne Nullen" },
        { "70002", "123", "Ohne Nullen" }, // another client's supplier: the row shown stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        dialogs.clear();
        // The answer is set before the search command runs, and it stands in for a person's choice
        // in the search window.
        search.answerSearch(QString::fromLatin1(c.chosen));
        run("5");
        EXPECT_EQ(search.asked().last().strTabelle, QStringLiteral("Lieferanten"));
        // No message is expected in any case, not even for the key of another client's supplier.
        EXPECT_EQ(dialogs.messages(), QStringList {});
        EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), QString::fromLatin1(c.shown));
        EXPECT_EQ(text(QStringLiteral("txtDaten(2)")), QString::fromUtf8(c.name));
    }
}
