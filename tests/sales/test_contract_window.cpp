// The contract window: a new sales contract, blocking, a change whose reason is cancelled, the
// partner's overview, and the client company's own contracts only. Both engines.
#include "OrderFixture.h"
#include "codetables/CodeTableFixture.h"
#include "sales/kontrakte/frmKontrakte.h"
#include "support/Stoerungen.h"
#include "ui/ListView.h"
#include "ui/TabControl.h"

namespace tarvik::test {
namespace {

// Opens the contract form on seeded tables of clients 1 and 2, works it through its controls and
// numbered buttons, and compares the messages shown and the rows stored with what is expected.
// Contracts for edit mode go in through kontrakt() before neu(), because the form loads its first
// contract on opening. The helpers that read tabs and overview or choose the kind of contract
// reach the form through the shared `window`, so they need neu() first. Answers to questions are
// queued before the button that raises them.
class ContractWindow : public CodeTableTest {
protected:
    ContractWindow()
    {
        OrderFixture::Stammdaten(db());
        // Both clients get the same supplier key L1, so a purchase contract can be written for
        // either, and rows differ only by Mandant.
        for (int m : { 1, 2 }) {
            exec(QStringLiteral("INSERT INTO Lieferanten (Mandant, LieferantID, Name1, Strasse, PLZ, ORT) VALUES (?, 'L1', "
                                "'Lieferant Eins', 'Ring 1', '80331', 'München')"),
                { m });
            exec(QStringLiteral("INSERT INTO ArtikelstammLieferant (Mandant, LieferantID, ArtikelNr, ArtikelNrLieferant, Preis, "
                                "PreiseinheitID) VALUES (?, 'L1', 'A', 'L-A', 4, 1)"),
                { m });
        }
    }

    // `anlegen` true opens the form in create mode, false in edit mode on the first contract.
    // `gruende` is true only where the test answers a change reason on saving.
    sales::frmKontrakte& neu(bool anlegen, bool gruende = false)
    {
        return show(new sales::frmKontrakte(context()), QStringLiteral("frmKontrakte"), anlegen, gruende);
    }
    // A contract row of client `m`: sales (customer 100) or purchase (supplier L1) of article A.
    void kontrakt(qint32 m, qint64 id, bool verkauf, const char* menge = "50", const char* abgerufen = "0")
    {
        // VerkaufJN and EinkaufJN are always opposite, and the partner of the other side is bound
        // as NULL. The name carries client and id, for example "Rahmen 1-5", which tells apart
        // contracts of two clients that share an id.
        exec(QStringLiteral("INSERT INTO Kontrakte (Mandant, KontraktID, Kontrakt, VerkaufJN, EinkaufJN, KundenID, LieferantID, "
                            "ArtikelNr, KontraktMenge, AbgerufeneMenge, Preis, PreisProEinheitID, PreisProeinheit, "
                            "MengeneinheitID, Anwender) VALUES (?, ?, ?, ?, ?, ?, ?, 'A', ?, ?, 7.5, 1, 1, 1, 'alt')"),
            { m, id, QStringLiteral("Rahmen %1-%2").arg(m).arg(id), verkauf, !verkauf, verkauf ? QVariant(100) : QVariant(),
                verkauf ? QVariant() : QVariant(QStringLiteral("L1")), dez(menge), dez(abgerufen) });
    }
    QVariant value(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p); }
    qint64 count(const QString& sql, const QVariantList& p = {}) { return value(sql, p).toLongLong(); }
    ui::TabControl* tabs() { return window->control<ui::TabControl>(QStringLiteral("SSTab")); }
    ui::ListView* uebersicht() { return window->control<ui::ListView>(QStringLiteral("lvUebersicht")); }
    // The cast is unchecked: it holds only while `window` is the form that neu() opened. Index 0
    // is the sales kind.
    void art(int i) { static_cast<sales::frmKontrakte*>(window.get())->KontraktArtWaehlen(i); }
};

TEST_F(ContractWindow, ANewSalesContractWritesTheCustomerSideAndShowsItsId)
{
    // The last number used is 20, so the contract saved here must get 21.
    setRange(QStringLiteral("Kont"), 20);
    neu(true);
    // In create mode no tab is shown until the kind of contract is chosen.
    for (int t : { 0, 1, 2 })
        EXPECT_FALSE(tabs()->isTabShown(t)) << t;
    art(0);
    EXPECT_FALSE(tabs()->isTabShown(0));
    EXPECT_TRUE(tabs()->isTabShown(1));
    EXPECT_TRUE(tabs()->isTabShown(2));
    EXPECT_TRUE(combo(QStringLiteral("cmbKunden"))->isEnabled());
    type(QStringLiteral("txtDaten(2)"), QStringLiteral("Jahresrahmen"));
    set(QStringLiteral("cmbKunden"), QStringLiteral("100"));
    // Choosing the customer fills the address box; only its first two lines are pinned here.
    EXPECT_TRUE(text(QStringLiteral("txtDaten(9)")).startsWith(QStringLiteral("Kunde Hundert\nWeg 1\n")));
    set(QStringLiteral("cmbKundenArtikel"), QStringLiteral("A"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(14)")), QStringLiteral("Artikel A"));
    type(QStringLiteral("txtDaten(12)"), QStringLiteral("50"));
    set(QStringLiteral("cmbMengeneinheitB"), QStringLiteral("1"));
    set(QStringLiteral("cmbPreiseinheitA"), QStringLiteral("7"));

    // the customer side's price is mandatory; the empty supplier side is not tested
    function(QStringLiteral("1"));
    // Each call of shownMessages() yields only what came since the previous one, which is why the
    // successful save below can expect a list with info(0) alone.
    EXPECT_EQ(shownMessages(), QStringList { critical(11) });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Kontrakte")), 0);

    // The refused save left the other entries in the form, so adding the price is enough for the
    // second attempt.
    type(QStringLiteral("txtDaten(13)"), QStringLiteral("7,50"));
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { info(0) });
    const db::RowSet rs = db().query(QStringLiteral("SELECT * FROM Kontrakte"));
    ASSERT_EQ(rs.size(), 1);
    const db::Row r = rs.first();
    EXPECT_EQ(r.integer(QStringLiteral("Mandant")), 1);
    EXPECT_EQ(r.integer(QStringLiteral("KontraktID")), 21);
    EXPECT_TRUE(r.boolean(QStringLiteral("VerkaufJN")));
    EXPECT_FALSE(r.boolean(QStringLiteral("EinkaufJN")));
    EXPECT_EQ(r.integer(QStringLiteral("KundenID")), 100);
    EXPECT_TRUE(r.isNull(QStringLiteral("LieferantID")));
    EXPECT_EQ(r.text(QStringLiteral("ArtikelNr")), QStringLiteral("A"));
    EXPECT_EQ(r.decimal(QStringLiteral("KontraktMenge")), Decimal(50));
    EXPECT_EQ(r.decimal(QStringLiteral("Preis")), dez("7.5"));
    // The test never types this figure: it comes with price unit 7, so the price reads 7,50 per
    // 100.
    EXPECT_EQ(r.decimal(QStringLiteral("PreisProeinheit")), Decimal(100));
    EXPECT_EQ(r.text(QStringLiteral("Bemerkung")), QString());
    // A remark left empty is stored as an empty text, not as NULL.
    EXPECT_FALSE(r.isNull(QStringLiteral("Bemerkung")));
    // The counter stands at 21, not 22: the save refused for the missing price drew no number.
    EXPECT_EQ(range(QStringLiteral("Kont")).toLongLong(), 21);
    EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("21"));
    // the overview lists the customer's sales contracts
    ASSERT_EQ(uebersicht()->rowCount(), 1);
    EXPECT_EQ(uebersicht()->text(0, 0), QStringLiteral("21"));
}

TEST_F(ContractWindow, BlockingSetsAndClearsTheDateAndACancelledReasonWritesNothing)
{
    kontrakt(1, 5, true);
    neu(false, true);
    ASSERT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("5"));
    EXPECT_TRUE(tabs()->isTabShown(1));
    EXPECT_FALSE(tabs()->isTabShown(0));
    // The partner of an existing contract cannot be changed in edit mode.
    EXPECT_FALSE(combo(QStringLiteral("cmbKunden"))->isEnabled());
    EXPECT_EQ(text(QStringLiteral("txtDaten(12)")), QStringLiteral("50,00"));

    // The click changes only the form, where the blocking date appears at once; the row is checked
    // after function 1 has saved it.
    clickLock();
    EXPECT_FALSE(text(QStringLiteral("txtDaten(1)")).isEmpty());
    // The reason is asked for during the save, so its answer has to be waiting before the button
    // is pressed. The chosen 3 ends up in AenderungsgrundID.
    search.answerReason(3);
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { info(1) });
    EXPECT_TRUE(value(QStringLiteral("SELECT SperreJN FROM Kontrakte")).toBool());
    EXPECT_FALSE(db::values::isNull(value(QStringLiteral("SELECT DatumSperre FROM Kontrakte"))));
    EXPECT_EQ(value(QStringLiteral("SELECT AenderungsgrundID FROM Kontrakte")).toInt(), 3);

    // Clicking again unblocks: the date box empties, and saving must set DatumSperre back to NULL
    // as well as clear SperreJN.
    clickLock();
    EXPECT_TRUE(text(QStringLiteral("txtDaten(1)")).isEmpty());
    search.answerReason(3);
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { info(1) });
    EXPECT_FALSE(value(QStringLiteral("SELECT SperreJN FROM Kontrakte")).toBool());
    EXPECT_TRUE(db::values::isNull(value(QStringLiteral("SELECT DatumSperre FROM Kontrakte"))));

    // a cancelled change reason: message 12, nothing written
    const QVariant geaendert = value(QStringLiteral("SELECT DatumAenderung FROM Kontrakte"));
    type(QStringLiteral("txtDaten(12)"), QStringLiteral("60"));
    // -1 stands for a cancelled choice of reason.
    search.answerReason(-1);
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { critical(12) });
    EXPECT_EQ(db::values::decimal(value(QStringLiteral("SELECT KontraktMenge FROM Kontrakte"))), Decimal(50));
    // The quantity alone would not show a partial write; the unchanged DatumAenderung shows that
    // the row was not stamped either.
    EXPECT_EQ(value(QStringLiteral("SELECT DatumAenderung FROM Kontrakte")), geaendert);
}

// The documentation entry: written, message 10; not written, message 9 with the error icon in
// create mode and the warning icon in edit mode.
TEST_F(ContractWindow, DocumentationIsConfirmedOrItsFailureTold)
{
    kontrakt(1, 5, true);
    // Built by hand as message number, colon and icon number.
    const QString warnung = QStringLiteral("9:") + QString::number(int(ui::Icon::Warning));
    struct Fall {
        bool anlegen;
        bool geschrieben;
        QString meldung;
    };
    // All four pairs of mode and outcome; only the failure differs between the modes, by its icon.
    for (const Fall& f : { Fall { true, true, info(10) }, Fall { true, false, critical(9) }, Fall { false, true, info(10) },
             Fall { false, false, warnung } }) {
        SCOPED_TRACE(std::string(f.anlegen ? "create" : "edit") + (f.geschrieben ? ", written" : ", not written"));
        neu(f.anlegen);
        documentationWritten = f.geschrieben;
        // Drops whatever opening the form has shown, so that the comparison below sees the click's
        // message alone.
        shownMessages();
        // The documentation button has a different number in each mode: 3 when creating, 4 when
        // editing.
        function(f.anlegen ? QStringLiteral("3") : QStringLiteral("4"));
        EXPECT_EQ(shownMessages(), QStringList { f.meldung });
    }
}

TEST_F(ContractWindow, ThePartnersOverviewShowsWhatIsCalledOff)
{
    // Quantity and called-off amount leave 100 - 30 = 70, 40 - 40 = 0 and 10 - 2 = 8 open; the
    // overview's fifth column must show these.
    kontrakt(1, 1, false, "100", "30");
    kontrakt(1, 2, false, "40", "40");
    kontrakt(1, 3, true, "10", "2");
    neu(false);
    ASSERT_TRUE(tabs()->isTabShown(0)); // the first contract is a purchase contract
    EXPECT_EQ(combo(QStringLiteral("cmbLieferanten"))->value(), QStringLiteral("L1"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(8)")), QStringLiteral("30,00"));
    // Contracts 1 and 2 belong to supplier L1. Contract 3 is the customer's and must not be listed
    // here.
    ASSERT_EQ(uebersicht()->rowCount(), 2);
    EXPECT_EQ(uebersicht()->rowTexts(0).mid(0, 5), (QStringList { "1", "A", "100,00", "30,00", "70,00" }));
    EXPECT_EQ(uebersicht()->text(1, 4), QStringLiteral("0,00"));
    // Button 3 goes to the last contract, passing over contract 2. The form then changes to the
    // customer's tab and the overview is filled again for the customer.
    nav(3);
    EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("3"));
    EXPECT_TRUE(tabs()->isTabShown(1));
    ASSERT_EQ(uebersicht()->rowCount(), 1);
    EXPECT_EQ(uebersicht()->text(0, 4), QStringLiteral("8,00"));
}

TEST_F(ContractWindow, AnotherClientsContractsAreNeverListedNavigatedChangedOrDeleted)
{
    // Client 2 holds ids 1, 2 and 3 around client 1's only id 2. A step that ignored the client
    // would therefore meet a lower, an equal or a higher id that is not its own.
    kontrakt(2, 1, true);
    kontrakt(2, 2, true);
    kontrakt(1, 2, true);
    kontrakt(2, 3, true);
    neu(false);
    ASSERT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("2"));
    // Id 2 exists for both clients, so only the name proves whose contract is shown.
    EXPECT_EQ(text(QStringLiteral("txtDaten(2)")), QStringLiteral("Rahmen 1-2"));
    for (int knopf : { 2, 3, 0, 1 }) {
        nav(knopf);
        EXPECT_EQ(text(QStringLiteral("txtDaten(2)")), QStringLiteral("Rahmen 1-2")) << knopf;
    }
    ASSERT_EQ(uebersicht()->rowCount(), 1);
    type(QStringLiteral("txtDatum(1)"), QStringLiteral("31.12.2030"));
    function(QStringLiteral("1"));
    // An update by KontraktID alone would also date client 2's contract 2 and make this 2; the
    // next count shows that the one dated row is client 1's.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Kontrakte WHERE DatumBis IS NOT NULL")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Kontrakte WHERE Mandant = 1 AND DatumBis IS NOT NULL")), 1);
    dialogs.answerYes();
    function(QStringLiteral("2"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Kontrakte WHERE Mandant = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Kontrakte WHERE Mandant = 2")), 3);
}

// A failed save writes its log-book row without the detailed box and shows message 3 (new) or 4
// (change), whether the database refuses the row, refuses a new row whose drawn key another holds
// (the save tests for no such refusal), or the log book refuses its row too; a failed deletion is
// the deletion service's.
TEST_F(ContractWindow, EveryFailureOfASaveOrDeletionIsToldAsTheWindowsDescriptionSays)
{
    // The order of both enumerations matters: the trace number below is action times 3 plus kind,
    // which matches the position in the list of cases. A refused deletion for integrity is 2 * 3 +
    // 1 = 7.
    enum class Aktion { Neu, Aenderung, Loeschen };
    enum class Art { Datenbank, Integritaet, LogbuchAuch };
    const QString log = QStringLiteral("DatenAnlegenBearbeiten aus: frmKontrakte|Fehler beim Speichern der Kontrakte");
    const QString loeschlog = QStringLiteral("DatensatzLoeschen aus Modul: modDatenFelder|Fehler beim Löschen des Datensatzes");
    struct Fall {
        Aktion aktion;
        Art art;
        QStringList meldungen;
        QStringList logbuch;
    };
    // When the log book refuses too, message 14 comes before the action's own message and no log
    // row remains. A deletion refused for integrity is told by 28 alone and is not logged.
    const QList<Fall> faelle {
        { Aktion::Neu, Art::Datenbank, { QStringLiteral("3") }, { log } },
        { Aktion::Neu, Art::Integritaet, { QStringLiteral("3") }, { log } },
        { Aktion::Neu, Art::LogbuchAuch, { QStringLiteral("14"), QStringLiteral("3") }, {} },
        { Aktion::Aenderung, Art::Datenbank, { QStringLiteral("4") }, { log } },
        { Aktion::Aenderung, Art::Integritaet, { QStringLiteral("4") }, { log } },
        { Aktion::Aenderung, Art::LogbuchAuch, { QStringLiteral("14"), QStringLiteral("4") }, {} },
        { Aktion::Loeschen, Art::Datenbank, { QStringLiteral("box"), QStringLiteral("5") }, { loeschlog } },
        { Aktion::Loeschen, Art::Integritaet, { QStringLiteral("28") }, {} },
        { Aktion::Loeschen, Art::LogbuchAuch, { QStringLiteral("14"), QStringLiteral("5") }, {} },
    };
    // This one contract is the record to change, the record to delete and the holder of the key
    // that a new contract will draw.
    kontrakt(1, 21, true);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(int(f.aktion) * 3 + int(f.art));
        setRange(QStringLiteral("Kont"), 20); // the key drawn next is the one contract 21 holds
        Stoerungen stoerungen(db());
        // A new contract with an integrity failure needs no arranged refusal: it draws 20 + 1 =
        // 21, and the existing row causes a real key conflict. In the other cases exactly the
        // statement of the action is refused, and the last argument selects the integrity kind.
        if (f.aktion != Aktion::Neu || f.art != Art::Integritaet)
            stoerungen.verweigern(QStringLiteral("Kontrakte"),
                f.aktion == Aktion::Neu             ? QStringLiteral("INSERT")
                    : f.aktion == Aktion::Aenderung ? QStringLiteral("UPDATE")
                                                    : QStringLiteral("DELETE"),
                f.art == Art::Integritaet);
        if (f.art == Art::LogbuchAuch)
            stoerungen.logbuchVerweigern();
        neu(f.aktion == Aktion::Neu);
        if (f.aktion == Aktion::Neu) {
            // The mandatory fields are filled so that the save reaches the database instead of
            // stopping at message 11.
            art(0);
            type(QStringLiteral("txtDaten(2)"), QStringLiteral("Jahresrahmen"));
            set(QStringLiteral("cmbKunden"), QStringLiteral("100"));
            set(QStringLiteral("cmbKundenArtikel"), QStringLiteral("A"));
            type(QStringLiteral("txtDaten(12)"), QStringLiteral("50"));
            set(QStringLiteral("cmbMengeneinheitB"), QStringLiteral("1"));
            set(QStringLiteral("cmbPreiseinheitA"), QStringLiteral("7"));
            type(QStringLiteral("txtDaten(13)"), QStringLiteral("7,50"));
        }
        // The result is dropped on purpose: this call uses up the boxes shown so far, and the one
        // after the action returns only the new ones.
        Boxen(dialogs, seen, session, db());
        if (f.aktion == Aktion::Loeschen) {
            dialogs.answerYes();
            function(QStringLiteral("2"));
        } else {
            // In the change cases nothing has been typed; the save still sends its UPDATE,
            // otherwise message 4 could not appear.
            function(QStringLiteral("1"));
        }
        EXPECT_EQ(Boxen(dialogs, seen, session, db()), f.meldungen);
        EXPECT_EQ(Logbuchzeilen(db()), f.logbuch);
        // The refusals are lifted before the clean-up, which itself deletes from the log book.
        stoerungen.entfernen();
        // One count serves all nine cases: a new contract would make it 2, a completed deletion 0.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Kontrakte")), 1) << "nothing is written";
        // The next round compares the whole log book, so this round's row must not remain.
        exec(QStringLiteral("DELETE FROM Logbuch"));
        window.reset();
    }
}

} // namespace
} // namespace tarvik::test
