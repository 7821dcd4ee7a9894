// Every partner window through one table: created from the menu (and from its owner where it has
// one), saved with number, client, owner and audit columns, opened again, changed, locked and
// deleted; what each empty field writes.
#include "PartnerFixture.h"
#include "partners/common/modPartner.h"
#include "partners/frmAnsprechpartnerKunde.h"
#include "partners/frmAnsprechpartnerLieferant.h"
#include "partners/frmAussendienst.h"
#include "partners/frmFirmenstammBanken.h"
#include "partners/frmInteressenten.h"
#include "partners/frmKundenLieferadressen.h"
#include "partners/frmKundenstamm.h"
#include "partners/frmTourSpeditionen.h"
#include "partners/modAussendienst.h"
#include "printing/DruckEinstellungen.h"
#include "services/modUebersetzung.h"
#include "services/modVerschluesseln.h"
#include "support/OwnConnections.h"
#include "support/PasswordKey.h"
#include "ui/Colors.h"
#include "ui/Controls.h"

using namespace tarvik;
using namespace tarvik::partners;

namespace {

// One row of the table below; the parameterised test runs once for each row. Table, key and column
// names go into the SQL text as they stand, so they must match the schema.
struct Fenster {
    // Opens the window and also becomes the name of the test case, so it must be unique and
    // consist of letters, digits or underscores.
    const char* name;
    const char* table;
    const char* key;
    // False for a table that is shared by all clients; the check of the Mandant column is then
    // skipped.
    bool perClient;
    // (column, what an empty field writes: "NULL", "", a number, or "=key")
    QList<std::pair<const char*, const char*>> leer;
};

// The empty values differ from window to window even for the same column: Postfach is NULL for a
// customer but an empty text for a supplier. "=key" stands for the record's own new number, as
// with a supplier's KreditorFibu. A row added here is tested without further code.
const Fenster kFenster[] = {
    { "frmKundenstamm", "Kunden", "KundenID", true,
        { { "Postfach", "NULL" }, { "UStNr", "" }, { "BrancheID", "0" }, { "LieferbedingungID", "0" }, { "VersandartID", "NULL" },
            { "KreditLimit", "NULL" }, { "Kundeninfo", "" }, { "ReferenzID", "" }, { "ABCKey", "0" },
            { "PWDDokumente", "NULL" } } },
    { "frmAnsprechpartnerKunde", "AnsprechpartnerKunde", "AnsprechpartnerID", true,
        { { "Namenszusatz", "NULL" }, { "Telefax", "" }, { "Email", "" }, { "AbteilungID", "NULL" } } },
    { "frmKundenLieferadressen", "KundenLieferadressen", "LieferadressID", true,
        { { "Postfach", "" }, { "Telefax3", "" }, { "Internet", "" } } },
    { "frmInteressenten", "Interessenten", "InteressentenID", true,
        { { "Postfach", "NULL" }, { "Telefon1", "" }, { "Telefon2", "NULL" }, { "BrancheID", "0" }, { "UStNr", "" },
            { "BLZID", "NULL" }, { "Konto", "" }, { "AussendienstID", "NULL" } } },
    { "frmLieferanten", "Lieferanten", "LieferantID", true,
        { { "Postfach", "" }, { "MindestBestellwert", "NULL" }, { "Entfernung", "" }, { "DokumentenCode", "1" },
            { "UnsereKundenID", "NULL" }, { "KreditorFibu", "=key" }, { "RechnungsKreditor", "=key" }, { "ABCKey", "0" } } },
    { "frmAnsprechpartnerLieferant", "AnsprechpartnerLieferant", "AnsprechpartnerID", true,
        { { "Namenszusatz", "" }, { "Telefax", "" } } },
    { "frmTourSpeditionen", "TourSpeditionen", "TourSpeditionID", false,
        { { "Postfach", "" }, { "Konto", "NULL" }, { "Web", "" } } },
    { "frmAussendienst", "Aussendienst", "AussendienstID", true,
        { { "GebietID", "NULL" }, { "Durchwahl", "" }, { "Geburtsdatum", "" }, { "Provisionslauf", "1" } } },
};

// The constructor runs anew for each window, so every case starts with the same owner records.
class PartnerTable : public test::PartnerTest, public ::testing::WithParamInterface<Fenster> {
protected:
    // Owners that contact persons and delivery addresses can belong to. They sit in the same
    // tables as some of the records under test, which is why the test later tells its own record
    // apart by the user name.
    PartnerTable()
    {
        kunde(1, 9, "Besitzer");
        lieferant(1, "900", "Besitzer");
        exec(QStringLiteral("INSERT INTO TourSpeditionen (TourSpeditionID, Name1) VALUES (1, 'Besitzer')"));
        // Forwarder 1 already exists, so the range stands at 1 and the next number drawn is 2.
        setRange(QStringLiteral("TourS"), 1, 0);
    }

    // Marks the mandatory fields as the person does and fills every marked one.
    void pflichtfelderFuellen(bool anlegen)
    {
        // Has to come before the loop, because the yellow background is the loop's only sign that
        // a field is mandatory.
        run(anlegen ? "2" : "3");
        for (QWidget* w : ui::allControls(window.get())) {
            if (ui::backColor(w) != ui::mandatoryYellow())
                continue;
            if (auto* c = qobject_cast<ui::LookupCombo*>(w)) {
                // A lookup without rows gets an invented one, since there would otherwise be
                // nothing to select.
                if (c->rowCount() == 0)
                    c->addRow({ QStringLiteral("1"), QStringLiteral("x") });
                c->setListIndex(0);
            } else if (auto* t = qobject_cast<ui::TextBase*>(w); t && t->text().isEmpty()) {
                // "7" passes as a text and as a number, so the same filling suits every kind of
                // text field. A field that already holds something, such as a proposed number, is
                // left alone.
                t->setText(QStringLiteral("7"));
            }
        }
    }
};

} // namespace

TEST_P(PartnerTable, CreateReopenChangeLockDelete)
{
    const Fenster f = GetParam();
    const QString table = QString::fromLatin1(f.table);
    open(QString::fromLatin1(f.name), true);
    pflichtfelderFuellen(true);
    run("1");
    // Compares the whole list, so any additional message also fails the test.
    ASSERT_EQ(dialogs.messages(), QStringList { meldung(0) }) << f.name;
    // Picks out the record saved by the window. The owners from the constructor must not match, or
    // the count of 1 below would fail for customers, suppliers and forwarders.
    const QString where = QString::fromLatin1(" WHERE Anwender = 'mueller'");
    ASSERT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ") + table + where).toInt(), 1) << f.name;
    EXPECT_FALSE(db::values::isNull(value(QStringLiteral("SELECT DatumAnlage FROM ") + table + where)));
    if (f.perClient) {
        EXPECT_EQ(value(QStringLiteral("SELECT Mandant FROM ") + table + where).toInt(), 1);
    }
    // The key is read from the stored row, because each window draws it from its own range.
    const QString key
        = value(QStringLiteral("SELECT ") + QString::fromLatin1(f.key) + QStringLiteral(" FROM ") + table + where).toString();
    EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), key) << "the window shows the stored key";
    for (const auto& [column, erwartet] : f.leer) {
        const QString e = QString::fromLatin1(erwartet) == QLatin1String("=key") ? key : QString::fromLatin1(erwartet);
        const QVariant v = value(QStringLiteral("SELECT %1 FROM %2%3").arg(QString::fromLatin1(column), table, where));
        // NULL is turned into a word so that it cannot be confused with an empty text. Zeros after
        // the decimal point are removed, so a stored 0.00 equals the expected "0", while 1.50
        // would stay as it is.
        EXPECT_EQ(db::values::isNull(v) ? QStringLiteral("NULL")
                                        : db::values::text(v).remove(QRegularExpression(QStringLiteral("\\.0+$"))),
            e)
            << f.name << " " << column;
    }

    // reopened in edit mode, changed and locked
    open(QString::fromLatin1(f.name), false);
    // The table may also hold an owner record, so the window must be moved to the new one before
    // anything is typed.
    ASSERT_TRUE(window->Datensatzsuchen(key)) << f.name;
    // Field 2 holds Name1 in every window of the table; the query after saving relies on that.
    type(QStringLiteral("txtDaten(2)"), QStringLiteral("Geändert"));
    click(QStringLiteral("chkSperreJN"));
    // Drops the message from the first save, so that a failure below prints only what this save
    // reported.
    dialogs.clear();
    ASSERT_TRUE(window->Speichern()) << f.name << " " << dialogs.messages().join(QStringLiteral(" | ")).toStdString();
    // The user who created the record stays in the condition, so these checks also fail if the
    // change loses that entry.
    const QString wo = where + QStringLiteral(" AND ") + QString::fromLatin1(f.key) + QStringLiteral(" = ?");
    EXPECT_EQ(value(QStringLiteral("SELECT Name1 FROM ") + table + wo, { key }).toString(), QStringLiteral("Geändert"));
    EXPECT_EQ(value(QStringLiteral("SELECT SperreJN FROM ") + table + wo, { key }).toInt(), 1);
    // Ticking the lock must also store its date.
    EXPECT_FALSE(db::values::isNull(value(QStringLiteral("SELECT DatumSperre FROM ") + table + wo, { key })));
    EXPECT_EQ(
        value(QStringLiteral("SELECT AenderungsAnwender FROM ") + table + wo, { key }).toString(), QStringLiteral("mueller"));

    // deleted after the question
    dialogs.answerYes();
    EXPECT_TRUE(window->Loeschen()) << f.name;
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM ") + table + wo, { key }).toInt(), 0);
}

// Names each case after its window, so a failure reads for example
// Partner/PartnerTable.CreateReopenChangeLockDelete/frmKundenstamm instead of ending in an index.
INSTANTIATE_TEST_SUITE_P(Partner, PartnerTable, ::testing::ValuesIn(kFenster),
    [](const ::testing::TestParamInfo<Fenster>& i) { return std::string(i.param.name); });

namespace {

// For tests in which one window works on records belonging to another.
class PartnerOwners : public test::PartnerTest {
protected:
    // Opens the customer window in edit mode. The cast to a reference throws if another type of
    // window comes back, so a test cannot go on with the wrong one.
    frmKundenstamm& kunden() { return dynamic_cast<frmKundenstamm&>(open(QStringLiteral("frmKundenstamm"), false)); }
    // Looks up a window that is already open; the action that opens it must have run before.
    services::frame::MaintenanceWindow& satellit(const char* name) { return *opened.at(QString::fromLatin1(name)); }
};

} // namespace

TEST_F(PartnerOwners, DeliveryAddressTakesTheCustomerItIsMovedTo)
{
    kunde(1, 1, "Erster");
    kunde(1, 2, "Zweiter");
    frmKundenstamm& k = kunden();
    // Opens the address window from the customer shown, so the owner does not have to be chosen
    // there.
    k.LieferadresseHinzufuegen();
    auto& la = satellit("frmKundenLieferadressen");
    for (auto [n, v] : { std::pair { "txtDaten(2)", "Lager" }, { "txtDaten(3)", "Tor 2" }, { "txtDaten(4)", "Weg 3" },
             { "txtDaten(5)", "Berlin" }, { "txtDaten(7)", "1" } })
        la.control<ui::TextBase>(QString::fromLatin1(n))->setText(QString::fromLatin1(v));
    la.control<ui::LookupCombo>(QStringLiteral("cmbLaender"))->setListIndex(0);
    // The postcode row is added by hand, and it must exist before it can be selected.
    la.control<ui::LookupCombo>(QStringLiteral("cmbPLZ"))->addRow({ QStringLiteral("10115"), QStringLiteral("Berlin") });
    la.control<ui::LookupCombo>(QStringLiteral("cmbPLZ"))->setListIndex(0);
    ASSERT_TRUE(la.Speichern()) << dialogs.messages().join(QStringLiteral(" | ")).toStdString();
    // Customer 1 was shown when the address was added. Nothing in this test chose that customer in
    // the address window.
    EXPECT_EQ(value(QStringLiteral("SELECT KundenID FROM KundenLieferadressen")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT Mandant FROM KundenLieferadressen")).toInt(), 1);

    // from the menu in edit mode the address can be moved to another customer of the client
    open(QStringLiteral("frmKundenLieferadressen"), false);
    EXPECT_TRUE(combo(QStringLiteral("cmbKunden"))->isEnabled());
    // Only the owner changes. The single row must now name customer 2, and the query would still
    // find the old value if the move had not been stored.
    combo(QStringLiteral("cmbKunden"))->setValue(2);
    ASSERT_TRUE(window->Speichern()) << dialogs.messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT KundenID FROM KundenLieferadressen")).toInt(), 2);
}

// The assignments are the customer window's line tables: a list is assigned (a line saved),
// assigned again (the line changed, keeping its place) and removed (the line deleted, the lists
// after it move up), each kind on its own tab.
TEST_F(PartnerOwners, PriceListsAssignedAndRemovedInTheirOrder)
{
    kunde(1, 5, "Kunde");
    // Lists 1 to 3 are plain and 4 is a natural-discount list. They are inserted before the window
    // opens, so it finds them when it fills its lists.
    for (int id : { 1, 2, 3, 4 })
        exec(QStringLiteral("INSERT INTO Preislistenkopf (Mandant, PreislisteID, Preisliste, NaturalJN) VALUES (1, ?, ?, ?)"),
            { id, QStringLiteral("Liste %1").arg(id), id == 4 ? 1 : 0 });
    frmKundenstamm& k = kunden();
    ui::ListView* verfuegbar = list("lvVerfuegbarePreislisten");
    ASSERT_EQ(verfuegbar->rowCount(), 3);
    // Rows 0, 1 and 2 can be picked one after another because an assigned list stays among the
    // available ones; otherwise the rows would shift after each step.
    for (int row : { 0, 1, 2 }) {
        verfuegbar->setSelectedRow(row);
        k.PreislisteZuordnen(false);
    }
    list("lvVerfuegbarNatural")->setSelectedRow(0);
    k.PreislisteZuordnen(true);
    ui::ListView* zugeordnet = list("lvKundenPreislisten");
    ASSERT_EQ(zugeordnet->rowCount(), 3);
    ASSERT_EQ(list("lvKundenNatural")->rowCount(), 1);
    // The first two columns are the list's id and its priority. List 4 has priority 1, although
    // three plain lists were assigned before it.
    EXPECT_EQ(list("lvKundenNatural")->rowTexts(0).mid(0, 2), (QStringList { QStringLiteral("4"), QStringLiteral("1") }))
        << "each kind counts its own priorities";

    // assigned again: it keeps its place
    verfuegbar->setSelectedRow(0);
    k.PreislisteZuordnen(false);
    EXPECT_EQ(value(QStringLiteral("SELECT Prioritaet FROM KundenPreislisten WHERE PreislisteID = 1")).toInt(), 1);
    // Three plain lists and one natural-discount list; assigning list 1 a second time added no
    // row.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KundenPreislisten")).toInt(), 4);

    // Row 1 is list 2, the middle one, so the removal has to close a gap.
    zugeordnet->setSelectedRow(1);
    k.PreislisteEntfernen(false);
    ASSERT_EQ(zugeordnet->rowCount(), 2);
    EXPECT_EQ(zugeordnet->rowTexts(0).mid(0, 2), (QStringList { QStringLiteral("1"), QStringLiteral("1") }));
    // List 3 had priority 3 and moves up to 2.
    EXPECT_EQ(zugeordnet->rowTexts(1).mid(0, 2), (QStringList { QStringLiteral("3"), QStringLiteral("2") }));
    EXPECT_EQ(value(QStringLiteral("SELECT Prioritaet FROM KundenPreislisten WHERE PreislisteID = 3")).toInt(), 2)
        << "stored as shown";
    EXPECT_EQ(list("lvKundenNatural")->rowCount(), 1) << "the other kind stays";
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(QStringLiteral(" | ")).toStdString();

    // nothing selected on the right: nothing is removed
    zugeordnet->setSelectedRow(-1);
    k.PreislisteEntfernen(false);
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KundenPreislisten")).toInt(), 3);

    // a customer not yet saved has no key: message 23, nothing assigned
    open(QStringLiteral("frmKundenstamm"), true);
    list("lvVerfuegbarePreislisten")->setSelectedRow(0);
    // Goes through the window just opened, not through k, which refers to the customer window
    // opened earlier.
    dynamic_cast<frmKundenstamm&>(*window).PreislisteZuordnen(false);
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(23) });
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM KundenPreislisten")).toInt(), 3);
}

// The scale is the representative window's line table: a step saved, changed when it is chosen,
// refused when it would take the key of another step, and deleted.
TEST_F(PartnerOwners, ScaleRowsInAGermanSession)
{
    kunde(1, 5, "Kunde");
    exec(QStringLiteral("INSERT INTO Aussendienst (Mandant, AussendienstID, Name1) VALUES (1, 4, 'Vertreter')"));
    auto& w = dynamic_cast<frmAussendienst&>(open(QStringLiteral("frmAussendienst"), false));
    combo(QStringLiteral("cmbKunden"))->setValue(5);
    ASSERT_TRUE(combo(QStringLiteral("cmbKunden"))->hasValue());
    type(QStringLiteral("txtDaten(13)"), QStringLiteral("1.234,56"));
    type(QStringLiteral("txtDaten(14)"), QStringLiteral("101"));
    // The limit takes effect while typing, before anything is saved.
    EXPECT_EQ(text(QStringLiteral("txtDaten(14)")), QStringLiteral("0")) << "a rate above 100 turns into 0";
    type(QStringLiteral("txtDaten(14)"), QStringLiteral("2,5"));
    // Option 1 is gross and option 0 is net, as the stored flags and the list columns show further
    // down.
    ui::setCheckedOption(&w, QStringLiteral("optBruttoNetto"), 1);
    ASSERT_TRUE(w.StaffelHinzufuegen()) << dialogs.messages().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(0) });
    // Compared as a Decimal, so that 1234.56 has to match exactly and not just approximately.
    EXPECT_EQ(
        Decimal::fromVariant(value(QStringLiteral("SELECT AbUmsatz FROM Aussendienststaffel"))), Decimal::parseC(u"1234.56"));
    EXPECT_EQ(value(QStringLiteral("SELECT Anwender FROM Aussendienststaffel")).toString(), QStringLiteral("mueller"));
    ui::ListView* lv = list("lvUebersicht");
    ASSERT_EQ(lv->rowCount(), 1);
    EXPECT_EQ(lv->text(0, 1), QStringLiteral("Kunde"));
    EXPECT_EQ(lv->text(0, 2), QStringLiteral("1.234,56"));
    EXPECT_EQ(lv->text(0, 3), QStringLiteral("2,50 %"));
    EXPECT_EQ(lv->text(0, 4), QStringLiteral("X")) << "gross";
    EXPECT_EQ(lv->text(0, 5), QString());

    // the saved step stays chosen: a new rate and net change it
    dialogs.clear();
    type(QStringLiteral("txtDaten(14)"), QStringLiteral("3"));
    ui::setCheckedOption(&w, QStringLiteral("optBruttoNetto"), 0);
    ASSERT_TRUE(w.StaffelHinzufuegen()) << dialogs.messages().join(QStringLiteral(" | ")).toStdString();
    // Message 1 reports a change, message 0 a new step; together with the count below this shows
    // that no second row was created.
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(1) });
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Aussendienststaffel")).toInt(), 1);
    EXPECT_EQ(Decimal::fromVariant(value(QStringLiteral("SELECT ProvisionsSatz FROM Aussendienststaffel"))), Decimal(3));
    // Both flags are checked, because switching to net must also clear the gross flag.
    EXPECT_EQ(value(QStringLiteral("SELECT NettoJN FROM Aussendienststaffel")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("SELECT BruttoJN FROM Aussendienststaffel")).toInt(), 0);

    // another amount is a further step; moving it onto the first one's amount is refused
    dialogs.clear();
    type(QStringLiteral("txtDaten(13)"), QStringLiteral("5000"));
    ASSERT_TRUE(w.StaffelHinzufuegen()) << dialogs.messages().join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(lv->rowCount(), 2);
    // Typed without the thousands point, it is still the same amount as "1.234,56" and so meets
    // the key of the first step.
    type(QStringLiteral("txtDaten(13)"), QStringLiteral("1234,56"));
    dialogs.clear();
    EXPECT_FALSE(w.StaffelHinzufuegen()) << "the same step twice";
    EXPECT_EQ(dialogs.messages(), QStringList { meldung(21) });
    // The refused save has neither added a step nor removed one.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Aussendienststaffel")).toInt(), 2);

    // the step selected in the list goes without a question
    dialogs.clear();
    // Row 0 is the step of 1.234,56, which leaves the one of 5000 that the count below looks for.
    lv->setSelectedRow(0);
    ASSERT_TRUE(w.StaffelEntfernen());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Aussendienststaffel WHERE AbUmsatz = 5000")).toInt(), 1);
    EXPECT_EQ(lv->rowCount(), 1);
}

// Closing a window stores the column widths of its lists into their translation rows.
TEST_F(PartnerOwners, ClosingStoresTheListColumnWidths)
{
    // Window names with their lists; both together find the translation row later on.
    const std::pair<const char*, QStringList> fenster[] = {
        { "frmKundenstamm",
            { QStringLiteral("lvArtikel"), QStringLiteral("lvLieferadressen"), QStringLiteral("lvAnsprechpartner") } },
        { "frmLieferanten", { QStringLiteral("lvArtikel"), QStringLiteral("lvAnsprechpartner"), QStringLiteral("lv") } },
        { "frmAussendienst", { QStringLiteral("lvUebersicht") } },
        { "frmFirmenstamm",
            { QStringLiteral("lvStandorte"), QStringLiteral("lvLieferadressen"), QStringLiteral("lvPersonal"),
                QStringLiteral("lv") } },
    };
    for (const auto& [name, listen] : fenster) {
        // Adds the window's name to every failure in this round of the loop.
        SCOPED_TRACE(name);
        open(QString::fromLatin1(name), false);
        QList<int> breiten;
        for (const QString& l : listen) {
            ui::ListView* lv = window->control<ui::ListView>(l);
            ASSERT_NE(lv, nullptr) << l.toStdString();
            // Stores the widths as they are before the change. The wider value expected below can
            // then only come from closing the window.
            services::modSprache::ListViewSpaltenSpeichern(session, db(), *window, *lv, true);
            // 600 twips are 40 pixels at 96 dpi, far more than the tolerance of the comparison
            // below.
            lv->setColumnWidthTwips(1, lv->columnWidthTwips(1) + 600);
            // Read back from the control instead of calculated, so that any rounding to whole
            // pixels is already included.
            breiten.append(lv->columnWidthTwips(1));
        }
        window->close();
        // Read after the close, which does the storing. The table counts columns from 1 and the
        // control from 0, so column 1 is found under Index1 = 2. The tolerance of 15 twips is one
        // pixel at 96 dpi.
        for (qsizetype i = 0; i < listen.size(); ++i)
            EXPECT_NEAR(value(QStringLiteral("SELECT Width FROM LabelUebersetzungListView WHERE FormularName = ? AND "
                                             "ListView = ? AND Index1 = 2"),
                            { QString::fromLatin1(name), listen.at(i) })
                            .toInt(),
                breiten.at(i), 15)
                << listen.at(i).toStdString();
    }
}

// The chosen customer's address under the scale: name, street when there is one, a blank
// line, postcode and town.
TEST_F(PartnerOwners, ScaleCustomerShowsItsAddress)
{
    kunde(1, 5, "Mit Strasse");
    kunde(1, 6, "Ohne Strasse");
    // Customer 6 gets no street, so its address must lose the whole line and not keep an empty one
    // in its place.
    exec(QStringLiteral("UPDATE Kunden SET Strasse = 'Hauptstr. 1' WHERE KundenID = 5"));
    exec(QStringLiteral("INSERT INTO Aussendienst (Mandant, AussendienstID, Name1) VALUES (1, 4, 'Vertreter')"));
    open(QStringLiteral("frmAussendienst"), false);
    combo(QStringLiteral("cmbKunden"))->setValue(5);
    EXPECT_EQ(text(QStringLiteral("txtDaten(11)")), QStringLiteral("Mit Strasse\nHauptstr. 1\n\n10115 Berlin"));
    combo(QStringLiteral("cmbKunden"))->setValue(6);
    EXPECT_EQ(text(QStringLiteral("txtDaten(11)")), QStringLiteral("Ohne Strasse\n\n10115 Berlin"));
    // With no customer chosen the address must disappear, not stay behind from the previous
    // choice.
    combo(QStringLiteral("cmbKunden"))->setListIndex(-1);
    EXPECT_EQ(text(QStringLiteral("txtDaten(11)")), QString());
}

TEST_F(PartnerOwners, TwoWorkstationsSavingCustomersGetDistinctKeys)
{
    // Starting at 0, four workers with five customers each must use exactly the numbers 1 to 20.
    setRange(QStringLiteral("Kund"), 0);
    const QList<QString> fehler
        = test::runOnOwnConnections(database.connectionText(), &database.procedures(), 4, [this](db::Database& d, int) {
              // Each worker has its own copy of the session and uses the connection d. The
              // fixture's db() must not be used in here, since it belongs to the main thread.
              Session s = session;
              for (int i = 0; i < 5; ++i) {
                  services::frame::WindowSettings w = frmKundenstamm::Einstellungen();
                  services::frame::RecordRows rows(s, d, w, true);
                  services::frame::SaveRequest r;
                  r.neu = true;
                  // No KundenID is given; the save has to draw it from the range.
                  r.values = { { QStringLiteral("Name1"), QStringLiteral("gleichzeitig") } };
                  const services::frame::SaveOutcome o = rows.save(r);
                  // Turned into an exception so that the worker stops at its first failed save;
                  // the errors are checked after all workers have finished.
                  if (!o.saved())
                      throw std::runtime_error(o.description.toStdString());
              }
          });
    for (const QString& f : fehler)
        EXPECT_TRUE(f.isEmpty()) << f.toStdString();
    // Counting distinct keys reveals a number given twice, even if both rows had been stored.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(DISTINCT KundenID) FROM Kunden")).toInt(), 20);
    // The range ends at 20, so no number was drawn without being used.
    EXPECT_EQ(range(QStringLiteral("Kund")).toInt(), 20);
}

// Workstations saving new customers at once, each with the debtors its key box proposed (the
// range's next number when the person pressed save): whoever draws which number, every
// customer's debtors are its own number.
TEST_F(PartnerOwners, DebtorsOfCustomersSavedAtOnceAreTheirOwnNumbers)
{
    setRange(QStringLiteral("Kund"), 0);
    const QList<QString> fehler
        = test::runOnOwnConnections(database.connectionText(), &database.procedures(), 4, [this](db::Database& d, int) {
              Session s = session;
              for (int i = 0; i < 5; ++i) {
                  // Read before the save and outside its transaction, so two workers can see the
                  // same proposal. With the range at 4 both propose 5; one then gets 5 and the
                  // other 6, whose debtors must become 6 as well.
                  const QString vorgeschlagen = QString::number(
                      d.scalar(QStringLiteral("SELECT WertVon FROM Nummernkreise WHERE Mandant = 1 AND lower(Schluessel) = ?"),
                           { QStringLiteral("kund") })
                          .toLongLong()
                      + 1);
                  services::frame::WindowSettings w = frmKundenstamm::Einstellungen();
                  services::frame::RecordRows rows(s, d, w, true);
                  services::frame::SaveRequest r;
                  r.neu = true;
                  // Both debtor fields start with the proposal, which may be out of date by the
                  // time the row is written.
                  r.values = { { QStringLiteral("Name1"), QStringLiteral("gleichzeitig") },
                      { QStringLiteral("DebitorFibu"), vorgeschlagen }, { QStringLiteral("Rechnungsdebitor"), vorgeschlagen } };
                  services::frame::SaveHooks hooks;
                  // Runs as part of the save and sets the debtors on the row itself. The proposal
                  // is captured by reference, which holds because the hook is used up within the
                  // same pass of the loop.
                  hooks.before = [&](db::UnitOfWork&, db::TableCursor& row, bool neu) {
                      modPartner::DebitorenSetzen(row, QStringLiteral("KundenID"), vorgeschlagen, neu);
                  };
                  const services::frame::SaveOutcome o = rows.save(r, hooks);
                  if (!o.saved())
                      throw std::runtime_error(o.description.toStdString());
              }
          });
    for (const QString& f : fehler)
        EXPECT_TRUE(f.isEmpty()) << f.toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM Kunden")).toInt(), 20);
    // Compares each row with itself, so it does not matter which worker drew which number.
    for (const db::Row r : db().query(QStringLiteral("SELECT KundenID, DebitorFibu, Rechnungsdebitor FROM Kunden"))) {
        EXPECT_EQ(r.text(QStringLiteral("DebitorFibu")), r.text(QStringLiteral("KundenID")));
        EXPECT_EQ(r.text(QStringLiteral("Rechnungsdebitor")), r.text(QStringLiteral("KundenID")));
    }
}

TEST_F(PartnerOwners, ThePrintPathEncryptsTheCustomersPdfWithItsPassword)
{
    const test::PasswordKey key(session);
    kunde(1, 3, "Kunde");
    kunden();
    // Fills the other customer fields first, so that the save is not held up by a missing entry.
    kundenfelder();
    // The password goes into both fields, 28 and 29, with the same text.
    type(QStringLiteral("txtDaten(28)"), QStringLiteral("kunde-3"));
    type(QStringLiteral("txtDaten(29)"), QStringLiteral("kunde-3"));
    ASSERT_TRUE(window->Speichern()) << dialogs.messages().join(QStringLiteral(" | ")).toStdString();
    const QVariant stored = value(QStringLiteral("SELECT PWDDokumente FROM Kunden"));
    // The column must not hold the password as it was typed.
    EXPECT_NE(stored.toString(), QStringLiteral("kunde-3"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(28)")), modPartner::kPasswortPlatzhalter) << "shown as a placeholder";

    // Sends this report to the PDF printer, the case in which the document's password matters.
    exec(QStringLiteral("UPDATE ReportEinstellungen SET Printer = 'PDFCreator', PrinterObject = 'PDFCreator' WHERE ReportName = "
                        "'rptVKRechnung'"));
    // The print data carry the password in its stored form, just as a report's query would deliver
    // it from the customer table.
    db::RowSet daten(QStringList { QStringLiteral("PWDDokumente"), QStringLiteral("AnzahlRechnung") });
    daten.appendRow({ stored, 1 });
    const printing::DruckEinstellungen e
        = printing::DruckerEinstellungenLaden(session, db(), QStringLiteral("rptVKRechnung"), daten);
    // Loading the printer settings has to decrypt the value, so the PDF gets the password the
    // person typed.
    EXPECT_EQ(e.UserPassword, QStringLiteral("kunde-3"));
}

TEST(PartnerMenu, EveryMenuKeyOfThePartnersHasItsWindow)
{
    QStringList namen;
    for (const services::frame::WindowEntry& e : partners::windows())
        namen << e.name;
    // Checks that these names are present and allows further windows in the list. A name that is
    // missing is printed with the failure.
    for (const char* n : { "frmKundenstamm", "frmAnsprechpartnerKunde", "frmKundenLieferadressen", "frmInteressenten",
             "frmAussendienst", "frmLieferanten", "frmAnsprechpartnerLieferant", "frmTourSpeditionen" })
        EXPECT_TRUE(namen.contains(QString::fromLatin1(n))) << n;
}
