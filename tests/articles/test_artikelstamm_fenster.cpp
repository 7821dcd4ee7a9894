// The article window driven as a person drives it, on both engines: the tabs and the flags, the
// function box on the tab in front, the saves of the main row and of the rows beside it, and
// that nothing of one article is ever shown or saved with another.
#include "ArtikelstammFixture.h"
#include "articles/stammdaten/frmChargenschluessel.h"
#include "ui/LookupCombo.h"

using namespace tarvik;
using tarvik::test::ArtikelstammTest;

namespace {
// The SQL texts below spell this number out as 'A-1', so the two have to change together.
const QString kA = QStringLiteral("A-1");
// Reads the literal as UTF-8, which keeps umlauts such as the one in "geändert" intact.
QString t(const char* s)
{
    return QString::fromUtf8(s);
}
} // namespace

// Contrasts flags that are clicked with flags that are loaded. Ticking EinkaufJN adds tabs 2, 4
// and 5, while the stored article with EinkaufJN 1 and LagerJN 0 gains tab 2 alone.
TEST_F(ArtikelstammTest, OpeningShowsTheFirstTabsAndFlagsDecideTheRest)
{
    open(true);
    EXPECT_EQ(window->SichtbareTabs(), (QList<int> { 0, 1, 8 }));
    EXPECT_FALSE(ctl<ui::CheckBox>(t("chkProduktionJN"))->isEnabled());
    EXPECT_TRUE(ctl<ui::CheckBox>(t("chkStuecklisteJN"))->isEnabled());
    EXPECT_FALSE(ctl<ui::LookupCombo>(t("cmbMandanten"))->isEnabled()) << "the client company stays the session's";
    // Reads the list from its end: column 1 of the last row holds the function code, here 100, the
    // label preview.
    EXPECT_EQ(ctl<ui::LookupCombo>(t("cmbFunktion"))->cell(ctl<ui::LookupCombo>(t("cmbFunktion"))->rowCount() - 1, 1), t("100"));

    tick(t("chkEinkaufJN"), true);
    EXPECT_EQ(window->SichtbareTabs(), (QList<int> { 0, 1, 2, 4, 5, 8 }));
    // The purchase tick has also switched batch handling on, and with it the list of batch keys
    // becomes available.
    EXPECT_EQ(ctl<ui::CheckBox>(t("chkChargenfuehrung"))->value(), 1);
    EXPECT_TRUE(ctl<ui::LookupCombo>(t("cmbChargenschluessel"))->isEnabled());
    tick(t("chkEinkaufJN"), false);
    EXPECT_EQ(window->SichtbareTabs(), (QList<int> { 0, 1, 8 }));

    // A stored article shows the tabs of its stored flags; the rules do not run on loading.
    artikel(kA, 1, t("EinkaufJN = 1, LagerJN = 0, StuecklisteJN = 1"));
    open(false);
    EXPECT_EQ(window->SichtbareTabs(), (QList<int> { 0, 1, 2, 8 }));
    EXPECT_EQ(ctl<ui::CheckBox>(t("chkLagerJN"))->value(), 0);
    EXPECT_EQ(ctl<ui::CheckBox>(t("chkStuecklisteJN"))->value(), 1);
}

// The same code acts differently by mode and tab, so the steps build on each other: first the
// silent cases, which must leave the purchase row alone, then marking, then the deletion of that
// very row, then the preview.
TEST_F(ArtikelstammTest, FunctionBoxActsOnTheTabInFront)
{
    artikel(kA, 1, t("EinkaufJN = 1, VerkaufJN = 1"));
    exec(t("INSERT INTO ArtikelstammEinkauf (Mandant, ArtikelNr, EinkaufskontoID) VALUES (1, 'A-1', 1)"));

    // One call with the mode, the tab in front, the function code and the messages expected, which
    // are none in each case below.
    struct Fall {
        bool anlegen;
        int tab;
        const char* id;
        QStringList meldungen;
    };
    // Tab 7 saves nothing; deleting on tabs 7 and 8 does nothing, silently.
    for (const Fall& f : { Fall { true, 7, "1", {} }, Fall { false, 7, "1", {} }, Fall { false, 7, "2", {} },
             Fall { false, 8, "2", {} }, Fall { true, 0, "4", {} } }) {
        open(f.anlegen);
        tab(f.tab);
        run(f.id);
        EXPECT_EQ(dialogs.messages(), f.meldungen) << f.tab << " " << f.id;
    }
    // The one purchase row is still there, so code 2 on tabs 7 and 8 has deleted nothing of
    // another tab either.
    EXPECT_EQ(zeilen(t("ArtikelstammEinkauf"), kA), 1);

    // "2" marks in create mode ...
    open(true);
    run("2");
    // The box was left empty after opening, so as a mandatory field it is the one to turn yellow.
    EXPECT_TRUE(ctl<ui::TextBox>(t("txtArtikel(1)"))->backColor() == ui::mandatoryYellow());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // ... and deletes the row of the tab after message 17 in edit mode.
    open(false);
    tab(2);
    // The answer is queued before the run because the question comes up inside it. The question
    // does not count among the messages, so message 2 stands alone afterwards.
    dialogs.answerYes(meldung(17));
    run("2");
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(2) });
    EXPECT_EQ(zeilen(t("ArtikelstammEinkauf"), kA), 0);
    EXPECT_EQ(wert(t("Artikelstamm"), kA, t("EinkaufJN")).toInt(), 1) << "the flag stays";
    // The box is emptied together with the row, so a later save cannot bring the deleted values
    // back.
    EXPECT_TRUE(text(t("txtKonto(1)")).isEmpty());

    // "100" previews the label of the article in both modes.
    for (bool anlegen : { true, false }) {
        etiketten.clear();
        open(anlegen);
        // In create mode no article is loaded, so the number has to be typed. In edit mode the
        // opened window already shows the stored one.
        if (anlegen)
            type(t("txtArtikel(0)"), kA);
        run("100");
        // The list holds one entry for each preview, and each entry holds its label rows. The two
        // sizes together mean one preview with one label.
        ASSERT_EQ(etiketten.size(), 1) << db().scalar(t("SELECT MAX(ErrDescription) FROM Logbuch")).toString().toStdString();
        ASSERT_EQ(etiketten.first().size(), 1)
            << anlegen << " " << text(t("txtArtikel(0)")).toStdString() << " " << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(etiketten.first().first().text(t("ArtikelNr")), kA);
    }
}

TEST_F(ArtikelstammTest, AnEmptyAccountOnThePurchaseTabWritesNothing)
{
    artikel(kA, 1, t("EinkaufJN = 1"));
    open(false);
    tab(2);
    choose(t("cmbEinkaufskonto"), QVariant());
    // Typed on the main tab on purpose: the last check shows that the refused save of tab 2 has
    // not written the main row either.
    type(t("txtArtikel(1)"), t("geändert"));
    run("1");
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(11) });
    EXPECT_EQ(zeilen(t("ArtikelstammEinkauf"), kA), 0);
    EXPECT_EQ(wert(t("Artikelstamm"), kA, t("ArtikelbezKurz")).toString(), t("Artikel A-1"));
}

// An emptied box is not stored alike in each column: figures become 0, the second number an empty
// text, and the EAN code and the blocking date Null.
TEST_F(ArtikelstammTest, MainRowSaveStoresEmptiesAsTheColumnsWant)
{
    open(true);
    hauptfelder(kA);
    run("1");
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(0) });
    for (const char* spalte : { "Dichte", "Verfallzeit", "Quarantaenezeit", "Gewicht", "Nennfuellmenge", "NenneinheitID" })
        EXPECT_EQ(wert(t("Artikelstamm"), kA, t(spalte)).toDouble(), 0.0) << spalte;
    EXPECT_EQ(wert(t("Artikelstamm"), kA, t("ArtikelNr2")).toString(), QString());
    EXPECT_TRUE(wert(t("Artikelstamm"), kA, t("EANCode")).isNull());
    EXPECT_TRUE(wert(t("Artikelstamm"), kA, t("DatumSperre")).isNull());
    EXPECT_EQ(wert(t("Artikelstamm"), kA, t("SperreJN")).toInt(), 0);
    EXPECT_DOUBLE_EQ(wert(t("Artikelstamm"), kA, t("Standardpreis")).toDouble(), 9.95);

    // A second article of the same number: the log row with its detailed box, nothing else.
    const qint64 vorher = logbuch();
    dialogs.clear();
    // The window still holds the number just saved, so this run tries to insert the same key
    // again. The failure adds one log row and shows one box that begins with message 13.
    run("1");
    EXPECT_EQ(logbuch(), vorher + 1);
    // ASSERT rather than EXPECT, since the next line reads the first message and must not do so on
    // an empty list.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().startsWith(meldung(13)));
}

TEST_F(ArtikelstammTest, ChangeReasonOfTheMainRow)
{
    artikel(kA);
    // Not asked: Null.
    open(false);
    type(t("txtArtikel(1)"), t("Neu 1"));
    run("1");
    EXPECT_TRUE(wert(t("Artikelstamm"), kA, t("AenderungsgrundID")).isNull());
    // Cancelled: message 12, nothing written.
    open(false, true);
    // The -1 stands for cancelling the reason question, which the second argument of open() has
    // switched on. It is queued first because the question comes up during the save.
    search.answerReason(-1);
    type(t("txtArtikel(1)"), t("Neu 2"));
    run("1");
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(12) });
    // "Neu 1" comes from the first save, so the check tells a cancelled save from one that wrote
    // "Neu 2" before asking.
    EXPECT_EQ(wert(t("Artikelstamm"), kA, t("ArtikelbezKurz")).toString(), t("Neu 1"));
}

TEST_F(ArtikelstammTest, MissingRowsBesideTheMainRowAreCreatedWithTheirConfirmationsAndFlags)
{
    // One tab with the table it saves to, the flag that this save sets in the main row, and the
    // numbers of the messages in the order they appear.
    struct Fall {
        int tab;
        const char* tabelle;
        // Null where the main row has no flag for the tab, as with the packing row. The check of
        // the flag is skipped then.
        const char* kennzeichen;
        QList<int> meldungen;
    };
    // The sales, packing and dangerous-goods rows tell after message 0 that the change is saved.
    const Fall faelle[] = {
        { 2, "ArtikelstammEinkauf", "EinkaufJN", { 0 } },
        { 3, "ArtikelstammVerkauf", "VerkaufJN", { 0, 1 } },
        { 4, "ArtikelstammLager", "LagerJN", { 0 } },
        { 5, "ArtikelstammPackmittel", nullptr, { 0, 1 } },
        { 6, "ArtikelstammSicherheit", "GefahrgutJN", { 0, 1 } },
    };
    // The classification has to be stored before the window opens, so that its list can offer it
    // for the dangerous-goods case.
    exec(t("INSERT INTO GGVS (Mandant, GGVSID, UnNr, Beschreibung) VALUES (1, 1, '1824', 'Natronlauge')"));
    artikel(kA);
    for (const Fall& f : faelle) {
        open(false);
        tab(f.tab);
        // All the lists are set in each pass, whichever tab is in front. The save takes the boxes
        // of the front tab, so choices meant for other tabs do no harm and the loop needs no
        // special cases.
        choose(t("cmbEinkaufskonto"), 1);
        choose(t("cmbKostentraeger"), 1);
        choose(t("cmbKostenstelle"), 1);
        choose(t("cmbErloeskonto"), 1);
        choose(t("cmbGGVSID"), 1);
        run("1");
        QStringList erwartet;
        for (int m : f.meldungen)
            erwartet << meldung(m);
        // Comparing the whole list checks the order too, and needs each pass to begin without
        // messages from the one before.
        EXPECT_EQ(dialogs.messages(), erwartet) << f.tabelle;
        EXPECT_EQ(zeilen(t(f.tabelle), kA), 1) << f.tabelle;
        if (f.kennzeichen) {
            EXPECT_EQ(wert(t("Artikelstamm"), kA, t(f.kennzeichen)).toInt(), 1) << f.tabelle;
        }
    }
    // 1 + 1 = 2: both flags are still set after the later tabs were saved, so writing one flag
    // does not reset another.
    EXPECT_EQ(wert(t("Artikelstamm"), kA, t("VerkaufJN")).toInt() + wert(t("Artikelstamm"), kA, t("LagerJN")).toInt(), 2);
    // An empty box takes the default of its own column: the packing unit becomes 1, the price 0
    // and the quantity for goods in kind Null.
    EXPECT_DOUBLE_EQ(wert(t("ArtikelstammVerkauf"), kA, t("Verpackungseinheit")).toDouble(), 1.0) << "empty packing unit";
    EXPECT_TRUE(wert(t("ArtikelstammVerkauf"), kA, t("NaturalAbMenge")).isNull());
    EXPECT_EQ(wert(t("ArtikelstammVerkauf"), kA, t("NaturalArtikelNr")).toString(), QString());
    EXPECT_DOUBLE_EQ(wert(t("ArtikelstammVerkauf"), kA, t("VKPreis2")).toDouble(), 0.0) << "empty price";

    // A change writes reason 0, except on the sales row; the stock totals stay.
    exec(t("UPDATE ArtikelstammLager SET Lagerbestand = 12, AenderungsgrundID = 7 WHERE ArtikelNr = 'A-1'"));
    // The 7 is planted so that a reason left alone can be told from one overwritten with 0. The
    // stock of 12 set just before also serves the refused deletion further down.
    exec(t("UPDATE ArtikelstammVerkauf SET AenderungsgrundID = 7 WHERE ArtikelNr = 'A-1'"));
    for (int tabNr : { 3, 4 }) {
        open(false);
        tab(tabNr);
        run("1");
        // Both rows exist by now, so the save changes them and tells message 1 alone, where
        // creating them began with message 0.
        EXPECT_EQ(dialogs.messages(), QStringList { meldung(1) });
    }
    EXPECT_EQ(wert(t("ArtikelstammVerkauf"), kA, t("AenderungsgrundID")).toInt(), 7);
    EXPECT_EQ(wert(t("ArtikelstammLager"), kA, t("AenderungsgrundID")).toInt(), 0);
    EXPECT_DOUBLE_EQ(wert(t("ArtikelstammLager"), kA, t("Lagerbestand")).toDouble(), 12.0);

    // The stock row with stock on it is not deleted.
    open(false);
    tab(4);
    // The question is answered with yes, so it is the stock of 12 that keeps the row and not a
    // refusal by the user.
    dialogs.answerYes(meldung(17));
    run("2");
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(28) });
    EXPECT_EQ(zeilen(t("ArtikelstammLager"), kA), 1);
}

TEST_F(ArtikelstammTest, TheBoxesOfATabAreReadAsTheirColumnsWant)
{
    artikel(kA, 1, t("VerkaufJN = 1, LagerJN = 1"));
    open(false);
    tab(3);
    choose(t("cmbKostentraeger"), 1);
    choose(t("cmbKostenstelle"), 1);
    choose(t("cmbErloeskonto"), 1);
    // The point groups thousands and the comma is the decimal sign, so this is stored as 1234.5
    // and shown again as "1234,5". The box with index 2 belongs to the column VKPreis1.
    type(t("txtVKPreis(2)"), t("1.234,50"));
    tick(t("chkBonusJN"), true);
    run("1");
    EXPECT_DOUBLE_EQ(wert(t("ArtikelstammVerkauf"), kA, t("VKPreis1")).toDouble(), 1234.5);
    EXPECT_EQ(wert(t("ArtikelstammVerkauf"), kA, t("BonusJN")).toInt(), 1);
    EXPECT_EQ(text(t("txtVKPreis(2)")), t("1234,5")) << "the saved row shown again";

    // A box that holds no number stops the save with its message; nothing of the tab is written,
    // and what was typed on the other tabs stays.
    tab(4);
    type(t("txtLagerbestand(0)"), t("5"));
    // No number, so this box alone has to stop the save. The valid 5 in the box before it must not
    // be written on its own.
    type(t("txtLagerbestand(1)"), t("viel"));
    // Typed on the sales tab while the stock tab is in front. Neither the refused save nor the
    // good one may store it or clear it.
    type(t("txtVKPreis(3)"), t("7"));
    dialogs.clear();
    run("1");
    ASSERT_EQ(dialogs.messages().size(), 1);
    // The message is looked for inside the text, since the box may show more around it than the
    // message itself.
    EXPECT_TRUE(dialogs.messages().first().contains(meldung(15))) << dialogs.messages().first().toStdString();
    EXPECT_EQ(zeilen(t("ArtikelstammLager"), kA), 0);
    EXPECT_EQ(text(t("txtLagerbestand(1)")), t("viel"));
    // An empty box is allowed where "viel" was not. The same save now creates the stock row, with
    // the 5 in Mindestbestand.
    type(t("txtLagerbestand(1)"), QString());
    dialogs.clear();
    run("1");
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(0) });
    EXPECT_DOUBLE_EQ(wert(t("ArtikelstammLager"), kA, t("Mindestbestand")).toDouble(), 5.0);
    EXPECT_EQ(text(t("txtVKPreis(3)")), t("7")) << "the sales tab keeps what was typed there";
}

TEST_F(ArtikelstammTest, TwoWorkstationsChangingOnePurchaseRowOverwriteNothing)
{
    artikel(kA, 1, t("EinkaufJN = 1"));
    exec(t("INSERT INTO ArtikelstammEinkauf (Mandant, ArtikelNr, EinkaufskontoID, Unterlieferung) VALUES (1, 'A-1', 1, 3)"));
    // The second workstation: its own connection, session and window on the same article.
    Session zweite = session;
    // The session is copied, so both workstations share its settings, and then gets a connection
    // of its own. On the shared one the two windows would not be separate workstations.
    zweite.objConnection = database.openSecond();
    test::ScriptedDialogs dialoge;
    test::ScriptedSearch suche;
    articles::artikelstamm::frmArtikelstamm andere(services::frame::WindowContext { zweite, dialoge, suche, {}, nullptr });
    // The second window has to read the row before the first one saves. It then holds
    // Unterlieferung 3 while the table goes on to 7.
    andere.Aufruf(false);
    open(false);
    dialoge.clear();

    tab(2);
    type(t("txtAnkommendeWare(0)"), t("7"));
    run("1");
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(1) });
    EXPECT_DOUBLE_EQ(wert(t("ArtikelstammEinkauf"), kA, t("Unterlieferung")).toDouble(), 7.0);

    andere.control<ui::TabControl>(t("SSTab"))->setCurrentIndex(2);
    // Another box than the one the first window changed. The save is refused all the same, so it
    // is the row as a whole that must be unchanged, not just the column being written.
    andere.control<ui::TextBox>(t("txtAnkommendeWare(1)"))->setText(t("9"));
    // Two tries, because a refused save must not count as having read the row again. If it did,
    // the second try would put the old 3 over the 7.
    for (int versuch = 0; versuch < 2; ++versuch) {
        andere.Ausfuehren(t("1"));
        // the purchase tab's log-book row with the log writer's box, no message after it
        ASSERT_EQ(dialoge.messages().size(), 1) << versuch;
        EXPECT_TRUE(dialoge.messages().first().startsWith(meldung(13))) << dialoge.messages().first().toStdString();
        dialoge.clear();
        EXPECT_DOUBLE_EQ(wert(t("ArtikelstammEinkauf"), kA, t("Unterlieferung")).toDouble(), 7.0) << versuch;
        EXPECT_DOUBLE_EQ(wert(t("ArtikelstammEinkauf"), kA, t("Ueberlieferung")).toDouble(), 0.0) << versuch;
        EXPECT_EQ(andere.control<ui::TextBox>(t("txtAnkommendeWare(1)"))->text(), t("9")) << "the entry stays";
    }
    // Shown again, the other workstation's change is there, and the next save goes through.
    andere.Navigieren(0);
    // The display has read the stored row again, so this box shows 7 in place of 3. The typed 9
    // went with the old display and is entered once more below.
    EXPECT_EQ(andere.control<ui::TextBox>(t("txtAnkommendeWare(0)"))->text(), t("7"));
    andere.control<ui::TextBox>(t("txtAnkommendeWare(1)"))->setText(t("9"));
    andere.Ausfuehren(t("1"));
    EXPECT_EQ(dialoge.messages(), QStringList { meldung(1) });
    EXPECT_DOUBLE_EQ(wert(t("ArtikelstammEinkauf"), kA, t("Ueberlieferung")).toDouble(), 9.0);
}

TEST_F(ArtikelstammTest, ATabSaveForANumberWithoutMainRowIsRefused)
{
    open(true);
    // The number is typed but not saved, so there is no main row that a purchase row could belong
    // to.
    type(t("txtArtikel(0)"), t("NEU"));
    tab(2);
    choose(t("cmbEinkaufskonto"), 1);
    run("1");
    ASSERT_EQ(dialogs.messages().size(), 1);
    // The text names the tab on which the article has to be saved first.
    EXPECT_TRUE(dialogs.messages().first().contains(t("Artikelstammdaten")));
    EXPECT_EQ(zeilen(t("ArtikelstammEinkauf"), t("NEU")), 0);
}

// A has a row in each table beside the main one, B has just its main row. A value still showing
// after the step from A to B, or saved with B, can then come only from A.
TEST_F(ArtikelstammTest, NothingOfOneArticleIsShownOrSavedWithTheNext)
{
    exec(t("INSERT INTO Lieferanten (Mandant, LieferantID, Name1) VALUES (1, 'L1', 'Lieferant')"));
    artikel(t("A"), 1, t("EinkaufJN = 1, VerkaufJN = 1, LagerJN = 1, GefahrgutJN = 1"));
    artikel(t("B"), 1, t("EinkaufJN = 1, VerkaufJN = 1, LagerJN = 1, GefahrgutJN = 1"));
    exec(t("INSERT INTO ArtikelstammFremdSprache (Mandant, ArtikelNr, SpracheID, FremdBezKurz) VALUES (1, 'A', 2, 'screw')"));
    exec(t("INSERT INTO ArtikelstammEinkauf (Mandant, ArtikelNr, EinkaufskontoID, LieferantID, Unterlieferung, "
           "LetzterBestellwert) VALUES (1, 'A', 1, 'L1', 3, 1234.5)"));
    exec(t("INSERT INTO ArtikelstammVerkauf (Mandant, ArtikelNr, KostentraegerID, KostenstelleID, ErloeskontoID, "
           "VKPreis1, MusterJN) VALUES (1, 'A', 1, 1, 1, 2.5, 1)"));
    exec(t("INSERT INTO ArtikelstammLager (Mandant, ArtikelNr, Mindestbestand) VALUES (1, 'A', 4)"));
    exec(t("INSERT INTO ArtikelstammPackmittel (Mandant, ArtikelNr, VerpackungsID, MengeProVerpackung) VALUES (1, 'A', 1, 10)"));
    exec(t("INSERT INTO ArtikelstammSicherheit (Mandant, ArtikelNr, Satzbau) VALUES (1, 'A', 'UN 1')"));
    open(false);
    // Makes sure that A's values really were on show. Without these checks the empty boxes after
    // the step to B would prove nothing.
    EXPECT_EQ(ctl<ui::ListView>(t("lvView"))->rowCount(), 1);
    EXPECT_EQ(text(t("txtAnkommendeWare(0)")), t("3"));
    // The last order value is shown as an amount with grouping and two decimals, 1234.5 as
    // "1.234,50". The price below appears without padding, 2.5 as "2,5".
    EXPECT_EQ(text(t("txtLetzteBestellung(1)")), t("1.234,50"));
    EXPECT_EQ(text(t("txtVKPreis(2)")), t("2,5"));
    EXPECT_EQ(text(t("txtStapelgewicht(0)")), t("10"));

    window->Navigieren(2);
    ASSERT_EQ(text(t("txtArtikel(0)")), t("B"));
    EXPECT_EQ(ctl<ui::ListView>(t("lvView"))->rowCount(), 0);
    for (const char* feld : { "txtLetzteBestellung(1)", "txtVKPreis(2)", "txtLagerbestand(0)", "txtStapelgewicht(0)",
             "txtGGVSSatzaufbau", "txtKonto(0)" })
        EXPECT_TRUE(text(t(feld)).isEmpty()) << feld;
    EXPECT_FALSE(ctl<ui::LookupCombo>(t("cmbLieferanten"))->hasValue());
    EXPECT_EQ(ctl<ui::CheckBox>(t("chkMusterJN"))->value(), 0);

    // Creates B's rows from whatever the window holds. The lists a tab needs are chosen anew, and
    // the other boxes are left as they are, so a remnant of A would be stored here.
    for (int tabNr : { 2, 3, 4, 5, 6 }) {
        tab(tabNr);
        choose(t("cmbEinkaufskonto"), 2);
        choose(t("cmbKostentraeger"), 1);
        choose(t("cmbKostenstelle"), 1);
        choose(t("cmbErloeskonto"), 1);
        if (tabNr == 6) {
            exec(t("INSERT INTO GGVS (Mandant, GGVSID, UnNr) VALUES (1, 1, '1')"));
            // The classification was inserted while the window was open, so the window is called
            // up again to offer it. That shows A first, hence the step back to B and to tab 6
            // before anything is chosen.
            window->Aufruf(false);
            window->Navigieren(2);
            tab(6);
            choose(t("cmbGGVSID"), 1);
        }
        run("1");
    }
    EXPECT_TRUE(wert(t("ArtikelstammEinkauf"), t("B"), t("LieferantID")).isNull());
    EXPECT_DOUBLE_EQ(wert(t("ArtikelstammEinkauf"), t("B"), t("Unterlieferung")).toDouble(), 0.0);
    EXPECT_EQ(wert(t("ArtikelstammVerkauf"), t("B"), t("MusterJN")).toInt(), 0);
    EXPECT_DOUBLE_EQ(wert(t("ArtikelstammVerkauf"), t("B"), t("VKPreis1")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(wert(t("ArtikelstammLager"), t("B"), t("Mindestbestand")).toDouble(), 0.0);
    // An empty quantity for each packing is stored as Null, unlike the minimum stock above, which
    // becomes 0.
    EXPECT_TRUE(wert(t("ArtikelstammPackmittel"), t("B"), t("MengeProVerpackung")).isNull());
    EXPECT_NE(wert(t("ArtikelstammSicherheit"), t("B"), t("Satzbau")).toString(), t("UN 1"));
}

// Every tab's heading names the article shown, also a tab brought to the front after the
// article was shown with another tab in front.
TEST_F(ArtikelstammTest, EveryTabsHeadingNamesTheArticleShown)
{
    artikel(t("A"), 1, t("EinkaufJN = 1, VerkaufJN = 1, LagerJN = 1, GefahrgutJN = 1"));
    artikel(t("B"), 1, t("EinkaufJN = 1, VerkaufJN = 1, LagerJN = 1, GefahrgutJN = 1"));
    open(false);
    // Tab 2 is in front during the step to B, so the other headings have to be right although
    // their tabs were hidden at that moment.
    tab(2);
    window->Navigieren(2);
    ASSERT_EQ(text(t("txtArtikel(0)")), t("B"));
    auto* tabs = ctl<ui::TabControl>(t("SSTab"));
    for (int i = 0; i < 8; ++i) {
        auto* label = ctl<QLabel>(ui::controlName(t("lblArtikelUberschrift"), i));
        ASSERT_NE(label, nullptr) << i;
        // Finds the page that holds the label through its parents, so the test does not depend on
        // label numbers and page positions being the same. The page is brought to the front before
        // the text is read.
        for (int page = 0; page < tabs->count(); ++page)
            if (tabs->widget(page)->isAncestorOf(label))
                tabs->setCurrentIndex(page);
        // The blank after the B belongs to the check: it rules out another number that merely
        // begins with B.
        EXPECT_TRUE(label->text().startsWith(t("Artikel: B "))) << i << " " << label->text().toStdString();
    }
}

// The tabs are loaded one after another, purchase before sales before stock. Taking away the sales
// table therefore shows what happens before, at and after a failure.
TEST_F(ArtikelstammTest, AFailingLoaderLeavesItsTabAndTheLaterOnesEmpty)
{
    artikel(t("A"), 1, t("EinkaufJN = 1, VerkaufJN = 1, LagerJN = 1"));
    artikel(t("B"), 1, t("EinkaufJN = 1, VerkaufJN = 1, LagerJN = 1"));
    // Both articles get the same figures. An empty stock box for B can then come only from the
    // failure, since B does have a minimum stock of 4.
    for (const char* nr : { "A", "B" }) {
        exec(t("INSERT INTO ArtikelstammEinkauf (Mandant, ArtikelNr, Unterlieferung) VALUES (1, ?, 3)"), { t(nr) });
        exec(t("INSERT INTO ArtikelstammLager (Mandant, ArtikelNr, Mindestbestand) VALUES (1, ?, 4)"), { t(nr) });
    }
    open(false);
    EXPECT_EQ(text(t("txtLagerbestand(0)")), t("4"));
    // The sales loader fails from now on.
    db().execDirect(t("DROP TABLE ArtikelstammVerkauf"));
    // Counted after the table is gone and before the step to B, so the one row added is the failed
    // display's.
    const qint64 vorher = logbuch();
    window->Navigieren(2);
    EXPECT_EQ(text(t("txtArtikel(0)")), t("B"));
    EXPECT_EQ(text(t("txtAnkommendeWare(0)")), t("3")) << "loaded before the failure";
    EXPECT_TRUE(text(t("txtLagerbestand(0)")).isEmpty()) << "a later tab stays empty";
    EXPECT_EQ(logbuch(), vorher + 1);
}

// Each of these lists depends on the one above it, such as subgroup on main group on class. If
// refilling a list dropped the stored choice, a save without any change would empty the column.
TEST_F(ArtikelstammTest, DependentListsKeepStoredValuesThroughAnUnchangedSave)
{
    exec(t("INSERT INTO Warenuntergruppen (Mandant, WarenuntergruppeID, WarenklasseID, WarenhauptgruppeID, Warenuntergruppe) "
           "VALUES (1, 1, 1, 2, 'Haushalt')"));
    exec(t("INSERT INTO Lagerhauptgruppen (Mandant, LagerhauptgruppeID, Lagerhauptgruppe, LagerklasseID) VALUES (1, 1, 'Regal', "
           "2)"));
    exec(t("INSERT INTO Lageruntergruppen (Mandant, LageruntergruppeID, LagerklasseID, LagerhauptgruppeID, Lageruntergruppe) "
           "VALUES (1, 1, 2, 1, 'Fach')"));
    exec(t("INSERT INTO Standorte (Mandant, StandortID, Name1) VALUES (1, 1, 'Werk'), (1, 2, 'Zweigwerk')"));
    // Two warehouses at two sites, and the article lies at site 2. The list must then offer L2
    // alone, which is the count of 1 checked at the end.
    exec(t("INSERT INTO Lager (Mandant, LagerID, StandortID, Lager) VALUES (1, 1, 1, 'L1'), (1, 2, 2, 'L2')"));
    exec(t("INSERT INTO Lagerbereiche (Mandant, LagerID, LagerbereichID, StandortID, Lagerbereich) VALUES (1, 2, 3, 2, 'B3')"));
    artikel(kA, 1, t("EinkaufJN = 1, LagerJN = 1"));
    exec(t("INSERT INTO ArtikelstammEinkauf (Mandant, ArtikelNr, EinkaufskontoID, WarenklasseID, WarenhauptgruppeID, "
           "WarenuntergruppeID) VALUES (1, 'A-1', 1, 1, 2, 1)"));
    exec(t("INSERT INTO ArtikelstammLager (Mandant, ArtikelNr, StandortID, LagerID, LagerbereichID, LagerklasseID, "
           "LagerhauptgruppeID, LageruntergruppeID) VALUES (1, 'A-1', 2, 2, 3, 2, 1, 1)"));
    open(false);
    for (int tabNr : { 2, 4 }) {
        tab(tabNr);
        // Nothing is typed or chosen before this save, so the columns checked below show what
        // loading alone put into the lists.
        run("1");
    }
    EXPECT_EQ(wert(t("ArtikelstammEinkauf"), kA, t("WarenhauptgruppeID")).toInt(), 2);
    EXPECT_EQ(wert(t("ArtikelstammEinkauf"), kA, t("WarenuntergruppeID")).toInt(), 1);
    EXPECT_EQ(wert(t("ArtikelstammLager"), kA, t("StandortID")).toInt(), 2);
    EXPECT_EQ(wert(t("ArtikelstammLager"), kA, t("LagerID")).toInt(), 2);
    EXPECT_EQ(wert(t("ArtikelstammLager"), kA, t("LagerbereichID")).toInt(), 3);
    EXPECT_EQ(wert(t("ArtikelstammLager"), kA, t("LagerhauptgruppeID")).toInt(), 1);
    EXPECT_EQ(wert(t("ArtikelstammLager"), kA, t("LageruntergruppeID")).toInt(), 1);
    // Only the groups of the class are offered.
    EXPECT_EQ(ctl<ui::LookupCombo>(t("cmbLager"))->rowCount(), 1);
}

// The classification brings provision 1 along, while the article's own row holds 2. Loading has to
// keep the article's choice, and only choosing a classification may preset the other.
TEST_F(ArtikelstammTest, AStoredProvisionOtherThanTheClassificationsSurvives)
{
    exec(t("INSERT INTO Sondervorschriften (Mandant, SondervorschriftID, VorschriftNr) VALUES (1, 1, '223'), (1, 2, '640C')"));
    exec(t("INSERT INTO GGVS (Mandant, GGVSID, UnNr, Beschreibung, Gefahrgutklasse, Verpackungsgruppe, SondervorschriftID, "
           "Verpackungsart) VALUES (1, 1, '1824', 'Natronlauge', '8', 'II', 1, '3H1')"));
    artikel(kA, 1, t("GefahrgutJN = 1"));
    // The stored line is empty, so the text expected in the box below has to be composed during
    // loading.
    exec(t("INSERT INTO ArtikelstammSicherheit (Mandant, ArtikelNr, GGVSID, SondervorschrifID, Satzbau) VALUES (1, 'A-1', 1, 2, "
           "'')"));
    open(false);
    EXPECT_EQ(text(t("txtGGVS(4)")), t("640C"));
    // Composed from the UN number with the description, then class, packing group, provision and
    // kind of packing. The provision is the article's 640C and not the classification's 223.
    const QString zeile = t("UN 1824 Natronlauge, 8, II, (SONDERVORSCHRIFT 640C), 3H1");
    EXPECT_EQ(text(t("txtGGVSSatzaufbau")), zeile);
    tab(6);
    run("1");
    // This table spells the column SondervorschrifID, while GGVS has SondervorschriftID.
    // Statements have to follow the spelling of their table.
    EXPECT_EQ(wert(t("ArtikelstammSicherheit"), kA, t("SondervorschrifID")).toInt(), 2);
    EXPECT_EQ(wert(t("ArtikelstammSicherheit"), kA, t("Satzbau")).toString(), zeile);

    // Choosing the classification presets its provision; choosing another recomposes the line.
    window->KlassifizierungGewaehlt();
    // The article's 640C gives way to 223 here, because now the classification has been chosen and
    // not just loaded.
    EXPECT_EQ(text(t("txtGGVS(4)")), t("223"));
    choose(t("cmbSondervorschriftID"), 2);
    EXPECT_EQ(text(t("txtGGVSSatzaufbau")), zeile);
}

TEST_F(ArtikelstammTest, PackingTabRunsTheWeightRulesAsTheFiguresAreTyped)
{
    // With an article weight of 0.5, ten pieces weigh 10 * 0.5 + 0.3 = 5.3, just over the maximum
    // of 5.2 set here.
    exec(t("UPDATE Verpackungsarten SET GewichtLeer = 0.3, MaxStapelgewicht = 5.2 WHERE Mandant = 1 AND VerpackungsartID = 1"));
    artikel(kA, 1, t("LagerJN = 1"));
    exec(t("UPDATE Artikelstamm SET Gewicht = 0.5 WHERE ArtikelNr = 'A-1'"));
    open(false);
    tab(5);
    choose(t("cmbVerpackungsartID"), 1);
    choose(t("cmbPackmittelID"), 1);
    type(t("txtStapelgewicht(0)"), t("10"));
    EXPECT_EQ(text(t("txtStapelgewicht(1)")), t("5,3"));
    // isHidden() tells whether the label itself was hidden. isVisible() would also be false for a
    // label whose window is not on the screen.
    EXPECT_FALSE(ctl<QLabel>(t("lblPackmittelinfo(0)"))->isHidden());
    type(t("txtStapelgewicht(2)"), t("4"));
    type(t("txtStapelgewicht(3)"), t("5x"));
    // The letter is dropped from the entry and the 5 stays, so the figures below are worked out
    // with 5.
    EXPECT_EQ(text(t("txtStapelgewicht(3)")), t("5"));
    EXPECT_EQ(text(t("txtStapelgewicht(4)")), t("20"));
    // 4 * 5 = 20 packings of 5.3 weigh 106, and the total is 25 more. With 6 in place of 4 it is
    // 30 * 5.3 = 159, and again 25 more, which gives 184.
    EXPECT_EQ(text(t("txtStapelgewicht(5)")), t("131"));
    type(t("txtStapelgewicht(2)"), t("6"));
    EXPECT_EQ(text(t("txtStapelgewicht(5)")), t("184")) << "the pallet weight follows the layers";
    run("1");
    EXPECT_DOUBLE_EQ(wert(t("ArtikelstammPackmittel"), kA, t("GesamtgewichtPackmittel")).toDouble(), 184.0);
}

TEST_F(ArtikelstammTest, AnArticleNumberWithAnApostropheGoesThroughEveryTab)
{
    // The apostrophe would end a quoted SQL text early, so a statement that pastes the number in
    // instead of binding it fails on the tab concerned.
    const QString nr = t("O'Neil-7");
    exec(t("INSERT INTO GGVS (Mandant, GGVSID, UnNr) VALUES (1, 1, '1')"));
    open(true);
    hauptfelder(nr);
    tick(t("chkEinkaufJN"), true);
    // Ticking the purchase flag has switched batch handling on, so it is turned off again before
    // the save.
    tick(t("chkChargenfuehrung"), false);
    run("1");
    // The main row was saved first, since a row beside an article that is not stored is refused.
    // Each tab then adds its one row.
    for (int tabNr : { 1, 2, 3, 4, 5, 6 }) {
        tab(tabNr);
        choose(t("cmbSprache"), 2);
        type(t("txtArtikelSpracheKurz"), t("screw"));
        choose(t("cmbGGVSID"), 1);
        run("1");
    }
    for (const char* tabelle : { "Artikelstamm", "ArtikelstammFremdSprache", "ArtikelstammEinkauf", "ArtikelstammVerkauf",
             "ArtikelstammLager", "ArtikelstammPackmittel", "ArtikelstammSicherheit" })
        EXPECT_EQ(zeilen(t(tabelle), nr), 1) << tabelle << " " << dialogs.messages().join(u'|').toStdString();

    // Found in edit mode and deleted with everything beside it; client 2's article stays.
    artikel(t("Z"));
    // The same number under client 2. A deletion that goes by the number alone would take this
    // article too, and the last count would show it.
    artikel(nr, 2);
    open(false);
    search.answerSearch(nr);
    run("5");
    ASSERT_EQ(text(t("txtArtikel(0)")), nr);
    EXPECT_EQ(ctl<ui::ListView>(t("lvView"))->rowCount(), 1);
    // The front tab decides what is deleted: from tab 0 it is the main row with everything beside
    // it, from another tab that tab's row.
    tab(0);
    dialogs.answerYes(meldung(17));
    run("2");
    for (const char* tabelle : { "Artikelstamm", "ArtikelstammFremdSprache", "ArtikelstammEinkauf", "ArtikelstammVerkauf",
             "ArtikelstammLager", "ArtikelstammPackmittel", "ArtikelstammSicherheit" })
        EXPECT_EQ(zeilen(t(tabelle), nr), 0) << tabelle;
    EXPECT_EQ(zahl(t("SELECT COUNT(*) FROM Artikelstamm WHERE Mandant = 2 AND ArtikelNr = ?"), { nr }), 1);
}

// The stock row is inserted without a quantity, so here it is the booked unit of 5 that blocks the
// deletion.
TEST_F(ArtikelstammTest, AnArticleWithStockUnitsIsNotDeleted)
{
    artikel(kA, 1, t("LagerJN = 1"));
    exec(t("INSERT INTO ArtikelstammLager (Mandant, ArtikelNr) VALUES (1, 'A-1')"));
    exec(t("INSERT INTO Buchungseinheiten (Mandant, BuchungsID, ArtikelNr, Menge) VALUES (1, 1, 'A-1', 5)"));
    open(false);
    dialogs.answerYes(meldung(17));
    run("2");
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(28) });
    // 1 + 1 = 2: the refusal comes before anything is removed, so the main row and the stock row
    // are both still there.
    EXPECT_EQ(zeilen(t("Artikelstamm"), kA) + zeilen(t("ArtikelstammLager"), kA), 2);
}

// Both clients have the same article number and language, so the deletion has to name the client,
// the article and the language to hit one row.
TEST_F(ArtikelstammTest, ForeignLanguageDeleteRemovesOnlyTheChosenRowOfTheClient)
{
    artikel(kA);
    artikel(kA, 2);
    exec(t("INSERT INTO Sprachen (Mandant, SpracheID, SprachKuerzel, Sprache) VALUES (2, 2, 'GB', 'Englisch')"));
    exec(t("INSERT INTO ArtikelstammFremdSprache (Mandant, ArtikelNr, SpracheID, FremdBezKurz) VALUES (1, 'A-1', 2, 'a'), "
           "(2, 'A-1', 2, 'b')"));
    open(false);
    tab(1);
    run("2"); // nothing chosen in the list: nothing happens
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // The deletion takes its language from the selected row. The run before had none selected, and
    // no answer was queued because no question comes up.
    ctl<ui::ListView>(t("lvView"))->setSelectedRow(0);
    dialogs.answerYes(meldung(17));
    run("2");
    EXPECT_EQ(zahl(t("SELECT COUNT(*) FROM ArtikelstammFremdSprache WHERE Mandant = 1")), 0);
    EXPECT_EQ(zahl(t("SELECT COUNT(*) FROM ArtikelstammFremdSprache WHERE Mandant = 2")), 1);
    EXPECT_EQ(ctl<ui::ListView>(t("lvView"))->rowCount(), 0);
}

TEST_F(ArtikelstammTest, ALanguageRowDeletedMeanwhileIsReportedAndLeavesTheList)
{
    artikel(kA);
    exec(t("INSERT INTO ArtikelstammFremdSprache (Mandant, ArtikelNr, SpracheID, FremdBezKurz) VALUES (1, 'A-1', 2, 'a')"));
    open(false);
    tab(1);
    ASSERT_EQ(ctl<ui::ListView>(t("lvView"))->rowCount(), 1);
    ctl<ui::ListView>(t("lvView"))->setSelectedRow(0);
    // another workstation deletes it meanwhile
    exec(t("DELETE FROM ArtikelstammFremdSprache WHERE Mandant = 1 AND ArtikelNr = 'A-1'"));
    // At this point the list still shows the row and has it selected, but the table no longer
    // holds it. Counting here makes the added log row the deletion's own.
    const qint64 vorher = logbuch();
    dialogs.answerYes(meldung(17));
    run("2");
    // the deletion service's failure: its log-book row with the detailed box, then message 5
    EXPECT_TRUE(dialogs.allAnswersUsed()) << "question 17 asked";
    // Two messages are read by position below, so their number has to be certain first.
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages().at(0).startsWith(meldung(13)));
    EXPECT_EQ(dialogs.messages().at(1), meldung(5));
    EXPECT_EQ(logbuch(), vorher + 1);
    // Sorted downwards by number, so the single value fetched is that of the newest log row.
    EXPECT_EQ(db().scalar(t("SELECT Funktion FROM Logbuch ORDER BY LogbuchID DESC")).toString(),
        t("DatensatzLoeschen aus Modul: modDatenFelder"));
    EXPECT_EQ(ctl<ui::ListView>(t("lvView"))->rowCount(), 0) << "the list shows what is there";
}

TEST_F(ArtikelstammTest, ARowBesideAnArticleNotSavedYetIsRefusedWithTheMessageOfTheTable)
{
    // the foreign-language row and a tab's own row alike
    for (int tabNr : { 1, 2 }) {
        SCOPED_TRACE(tabNr);
        open(true);
        // Fills the main tab without saving it, so the number stands in the window while no main
        // row exists.
        hauptfelder(t("NEU")); // typed, not saved
        tab(tabNr);
        if (tabNr == 1) {
            choose(t("cmbSprache"), 2);
            type(t("txtArtikelSpracheKurz"), t("screw"));
        } else {
            // Without an account the save would be refused for that reason, with message 11,
            // before the missing article came into play.
            choose(t("cmbEinkaufskonto"), 1);
        }
        dialogs.clear();
        run("1");
        EXPECT_EQ(dialogs.messages(), QStringList { meldung(1802) + t(" (Registerkarte \"Artikelstammdaten\")") });
        // Counts both tables in each pass, so a row written by the wrong tab would be noticed as
        // well.
        EXPECT_EQ(zeilen(t("ArtikelstammFremdSprache"), t("NEU")) + zeilen(t("ArtikelstammEinkauf"), t("NEU")), 0);
    }
}

TEST_F(ArtikelstammTest, DocumentationIsConfirmedOrItsFailureWarnedInBothModes)
{
    // One mode and one outcome of the writing, with the message number and the icon that go with
    // them.
    struct Fall {
        bool anlegen;
        bool geschrieben;
        int meldung;
        ui::Icon icon;
    };
    const Fall faelle[] = {
        { true, true, 10, ui::Icon::Information },
        { true, false, 9, ui::Icon::Warning },
        { false, true, 10, ui::Icon::Information },
        { false, false, 9, ui::Icon::Warning },
    };
    artikel(kA);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << (f.anlegen ? "create mode" : "edit mode") << ", written " << f.geschrieben);
        // Has to be set before the run, as it decides whether the writing counts as successful:
        // true leads to message 10, false to the warning 9.
        dokumentationGeschrieben = f.geschrieben;
        open(f.anlegen);
        // Documentation has a code of its own in each mode, 3 when creating and 4 when editing.
        run(f.anlegen ? "3" : "4");
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown().first().text, meldung(f.meldung));
        EXPECT_EQ(dialogs.shown().first().icon, f.icon);
    }
}

TEST_F(ArtikelstammTest, PriceListPositionsShowTheirMarksAndEmptyCells)
{
    artikel(kA, 1, t("VerkaufJN = 1"));
    // NaturalJN 1 and SperreJN 0 give the last two cells of the row, an X for the mark that is set
    // and an empty cell for the one that is not.
    exec(t("INSERT INTO Preislistenkopf (Mandant, PreislisteID, Preisliste, NaturalJN, SperreJN) VALUES (1, 4, 'P', 1, 0)"));
    exec(t("INSERT INTO Preislistenposition (Mandant, PreislisteID, ArtikelNr, AbMenge, BisMenge, Preis, Rabatt) "
           "VALUES (1, 4, 'A-1', 1, 10, 2.5, 0)"));
    open(false);
    auto* list = ctl<ui::ListView>(t("lvPreise"));
    ASSERT_EQ(list->rowCount(), 1);
    // The discount of 0 is shown as "0" and not left empty, and the price of 2.5 appears with a
    // decimal comma.
    EXPECT_EQ(list->rowTexts(0), (QStringList { t("4"), t("1"), t("10"), t("2,5"), t("0"), t("X"), QString() }));
}

TEST_F(ArtikelstammTest, ABatchKeySavedInItsWindowIsInTheListTheNextTimeItOpens)
{
    open(true);
    auto* liste = ctl<ui::LookupCombo>(t("cmbChargenschluessel"));
    // Reads the rows of the list each time it is called, so the same check serves before the key
    // is saved and after.
    const auto enthaelt = [liste](const QString& name) {
        for (int r = 0; r < liste->rowCount(); ++r)
            if (liste->row(r).contains(name))
                return true;
        return false;
    };
    // Rules out that the key was there from the start, which would make the last check
    // meaningless.
    ASSERT_FALSE(enthaelt(t("Jahr-Charge")));

    // The second window works on the same session, so the key it saves can be read by the article
    // window without a connection of its own.
    articles::frmChargenschluessel schluessel(services::frame::WindowContext { session, dialogs, search, {}, nullptr });
    schluessel.Aufruf(true);
    schluessel.control<ui::TextBase>(t("txtDaten(1)"))->setText(t("Jahr-Charge"));
    schluessel.control<ui::TextBase>(t("txtDaten(4)"))->setText(t("1"));
    schluessel.control<ui::TextBase>(t("txtDaten(5)"))->setText(t("9999"));
    dialogs.clear();
    ASSERT_TRUE(schluessel.Speichern()) << dialogs.messages().join(t(" | ")).toStdString();

    // Clicked as a person would, because the list of batch keys is available once batch handling
    // is on.
    ctl<ui::CheckBox>(t("chkChargenfuehrung"))->click();
    // Opening the list is the moment at which it has to fetch its rows again. The article window
    // itself is neither closed nor loaded anew.
    liste->showPopup();
    EXPECT_TRUE(enthaelt(t("Jahr-Charge"))) << "the article window was not opened again";
    liste->hidePopup();
}

// An article found by the search but deleted meanwhile: the display's log-book row with the
// article shown and the detailed box, no message; the window stays on the article it shows.
TEST_F(ArtikelstammTest, ASearchHitDeletedMeanwhileWritesTheDisplayLogRow)
{
    artikel(t("A"));
    artikel(t("B"));
    // Opened while B still exists. It is deleted afterwards, so the search hands over a number
    // that can no longer be shown.
    open(false);
    ASSERT_EQ(text(t("txtArtikel(0)")), t("A"));
    exec(t("DELETE FROM Artikelstamm WHERE Mandant = 1 AND ArtikelNr = 'B'"));
    search.answerSearch(t("B"));
    run("5");
    EXPECT_EQ(text(t("txtArtikel(0)")), t("A"));
    const db::RowSet log = db().query(t("SELECT Funktion, Eintrag, ErrNummer FROM Logbuch"));
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.first().text(t("Funktion")), t("DatenAnzeigen im Formular: frmArtikelstamm"));
    // The entry ends with A, the article still on show, and not with B, the number that was looked
    // for.
    EXPECT_EQ(log.first().text(t("Eintrag")), t("Fehler beim Anzeigen des Daten:A"));
    EXPECT_EQ(log.first().integer(t("ErrNummer")), 3021);
    ASSERT_EQ(dialogs.shown().size(), 1) << "the detailed box, no message";
    EXPECT_EQ(dialogs.shown().first().icon, ui::Icon::Critical);
    // a save after it changes the article shown
    type(t("txtArtikel(1)"), t("Artikel A neu"));
    dialogs.clear();
    tab(0);
    run("1");
    // The failed display must not have moved the window's key to B, or this save would look for a
    // row that is gone.
    EXPECT_EQ(wert(t("Artikelstamm"), t("A"), t("ArtikelbezKurz")).toString(), t("Artikel A neu"));
}

// A mark whose picture cannot be read while an article is shown: the mark rule ends, the rest
// of the article is shown, and nothing is reported.
TEST_F(ArtikelstammTest, AnErrorInsideAMarkRuleIsIgnoredWhileAnArticleIsShown)
{
    exec(t("INSERT INTO Gefahrstoffkennzeichen (Mandant, GefahrstoffID, Gefahrstoff, Beschreibung) VALUES (1, 901, 'C', "
           "'ätzend')"));
    exec(t("INSERT INTO Gefahrgutkennzeichen (Mandant, GefahrgutID, Gefahrgut, Beschreibung) VALUES (1, 901, '8', "
           "'Klasse 8')"));
    artikel(t("A"), 1, t("GefahrgutJN = 1"));
    artikel(t("B"), 1, t("GefahrgutJN = 1"));
    // B alone refers to the two marks. A has no such row, so the window can open on it before the
    // pictures are made unreadable.
    exec(t("INSERT INTO ArtikelstammSicherheit (Mandant, ArtikelNr, GefahrstoffkennzeichenID, GefahrzettelID, Satzbau) VALUES "
           "(1, 'B', 901, 901, '')"));
    open(false);
    ASSERT_EQ(text(t("txtArtikel(0)")), t("A"));
    // the pictures cannot be read from now on
    for (const char* tabelle : { "Gefahrstoffkennzeichen", "Gefahrgutkennzeichen" })
        db().execDirect(t("ALTER TABLE %1 RENAME COLUMN Symbol TO SymbolAlt").arg(t(tabelle)));
    // The column is renamed after opening, so reading the picture fails in the step to B while the
    // other columns of the mark tables remain readable.
    dialogs.clear();
    window->Navigieren(2);
    EXPECT_EQ(text(t("txtArtikel(0)")), t("B"));
    // The marks are still chosen, so the ended rule has cost the picture and not the stored value.
    EXPECT_EQ(ctl<ui::LookupCombo>(t("cmbGefahrstoffkennzeichenID"))->value(), t("901"));
    EXPECT_EQ(ctl<ui::LookupCombo>(t("cmbGefahrgutkennzeichenID"))->value(), t("901"));
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    // Counts the whole log, not a difference: neither the opening nor the failed pictures have
    // written a row.
    EXPECT_EQ(logbuch(), 0);
}
