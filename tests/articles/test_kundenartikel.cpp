// The customer-article window: opened on one customer, its save, the article proposal and the
// list of the customer's articles.
#include "PartnerFixture.h"
#include "articles/PartnerWindows.h"
#include "articles/frmKundenartikelstamm.h"

using namespace tarvik;
using articles::frmKundenartikelstamm;

namespace {

class Kundenartikel : public test::PartnerTest {
protected:
    void customerArticle(int mandant, int kunde, const char* artikel, const QString& nrKunde)
    {
        exec(QStringLiteral("INSERT INTO ArtikelstammKunde (Mandant, KundenID, ArtikelNr, ArtikelNrKunde, "
                            "ArtikelBezKurzKunde) VALUES (?, ?, ?, ?, ?)"),
            { mandant, kunde, QString::fromLatin1(artikel), nrKunde, QString(QStringLiteral("Kurz ") + nrKunde) });
    }
    frmKundenartikelstamm& open(bool anlegen, const QVariant& kunde, const QString& nr = {})
    {
        auto& w = take(new frmKundenartikelstamm(context()));
        w.Aufruf(anlegen, kunde, nr);
        return w;
    }
    QStringList walk(frmKundenartikelstamm& w)
    {
        QStringList seen;
        w.Navigieren(0);
        for (int i = 0; i < 10 && w.zeigtDatensatz(); ++i) {
            const QString nr = text(QStringLiteral("txtDaten(3)"));
            if (seen.contains(nr))
                break;
            seen.append(nr);
            w.Navigieren(2);
        }
        return seen;
    }
};

} // namespace

// The window shows, walks and lists only the given customer's rows of the session's client.
TEST_F(Kundenartikel, OpensOnTheGivenCustomerOfTheSessionClientOnly)
{
    customerArticle(1, 1, "A1", QStringLiteral("K1-A1"));
    customerArticle(1, 1, "A2", QStringLiteral("K1-A2"));
    customerArticle(1, 2, "A1", QStringLiteral("K2-A1"));
    customerArticle(2, 1, "A1", QStringLiteral("M2-K1-A1"));

    auto& w = open(false, 1);
    EXPECT_EQ(walk(w), (QStringList { QStringLiteral("K1-A1"), QStringLiteral("K1-A2") }));
    EXPECT_EQ(list(QStringLiteral("lvArtikel"))->rowCount(), 2);
    EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("1"));

    w.Aufruf(false, QStringLiteral("2"), QString());
    EXPECT_EQ(walk(w), QStringList { QStringLiteral("K2-A1") });

    w.Aufruf(false, 1, QStringLiteral("K1-A2"));
    ASSERT_TRUE(w.zeigtDatensatz());
    EXPECT_EQ(combo(QStringLiteral("cmbVerkaufsArtikel"))->value(), QStringLiteral("A2"));

    w.Aufruf(false, 1, QStringLiteral("M2-K1-A1"));
    EXPECT_FALSE(w.zeigtDatensatz());
    EXPECT_EQ(text(QStringLiteral("txtDaten(3)")), QString());

    // Create mode lists the customer's articles too, and the article combo is enabled again.
    w.Aufruf(true, 1, QString());
    EXPECT_EQ(list(QStringLiteral("lvArtikel"))->rowCount(), 2);
    EXPECT_TRUE(combo(QStringLiteral("cmbVerkaufsArtikel"))->isEnabled());
}

// Choosing an article proposes its number and name; the new row takes the customer and stores
// Null for an empty long name; deleting the last article empties the list.
TEST_F(Kundenartikel, NewRowDeleteAndProposal)
{
    auto& w = open(true, 2);
    choose(QStringLiteral("cmbVerkaufsArtikel"), QStringLiteral("A2"));
    w.ArtikelGewaehlt();
    EXPECT_EQ(text(QStringLiteral("txtDaten(3)")), QStringLiteral("A2"));
    EXPECT_EQ(text(QStringLiteral("txtDaten(4)")), QStringLiteral("Artikel A2"));
    run("1");
    EXPECT_EQ(messages(), QList<int> { 0 });
    EXPECT_TRUE(db::values::isNull(db().scalar(QStringLiteral(
        "SELECT ArtikelBezLangKunde FROM ArtikelstammKunde WHERE Mandant = 1 AND KundenID = 2 AND ArtikelNr = 'A2'"))));
    EXPECT_EQ(list(QStringLiteral("lvArtikel"))->rowCount(), 1);

    w.Aufruf(false, 2, QString());
    dialogs.answerYes();
    run("2");
    EXPECT_EQ(messages(), QList<int> { 2 });
    EXPECT_EQ(list(QStringLiteral("lvArtikel"))->rowCount(), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ArtikelstammKunde")), 0);
    // The customer stays shown, and with no row shown an article can be chosen again.
    EXPECT_EQ(text(QStringLiteral("txtDaten(0)")), QStringLiteral("2"));
    EXPECT_TRUE(combo(QStringLiteral("cmbVerkaufsArtikel"))->isEnabled());
}

// A change while no row is shown fails with message 4 after a log-book row, and is not
// repeated as a new row.
TEST_F(Kundenartikel, ChangeWithoutCurrentRowFailsWithMessage4)
{
    open(false, 1);
    choose(QStringLiteral("cmbVerkaufsArtikel"), QStringLiteral("A1"));
    type(QStringLiteral("txtDaten(3)"), QStringLiteral("K1-A1"));
    type(QStringLiteral("txtDaten(4)"), QStringLiteral("Name"));
    const qint64 log = logRows();
    run("1");
    EXPECT_EQ(messages(), QList<int> { 4 });
    EXPECT_EQ(logRows(), log + 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ArtikelstammKunde")), 0);
}

// The partner windows reach both windows by name, as the owner's window: the supplier's and the
// customer's rows of the session client.
TEST_F(Kundenartikel, BothPartnerWindowsOpenByNameOnTheirOwner)
{
    customerArticle(1, 1, "A1", QStringLiteral("K1-A1"));
    customerArticle(1, 2, "A2", QStringLiteral("K2-A2"));
    exec(QStringLiteral("INSERT INTO ArtikelstammLieferant (Mandant, LieferantID, ArtikelNr, ArtikelNrLieferant) VALUES "
                        "(1, 'L2', 'A2', 'L2-A2')"));
    struct Case {
        const char* window;
        QVariant owner;
        const char* row;
        const char* box;
    };
    const Case cases[] = { { "frmKundenartikelstamm", 2, "K2-A2", "txtDaten(3)" },
        { "frmLieferantenartikelstamm", QStringLiteral("L2"), "L2-A2", "txtDaten(2)" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        services::frame::MaintenanceWindow* made = nullptr;
        for (const services::frame::WindowEntry& entry : articles::partnerArticleWindows())
            if (entry.name == QLatin1String(c.window))
                made = entry.create(context());
        ASSERT_NE(made, nullptr);
        window.reset(made);
        auto* owned = dynamic_cast<services::frame::Besitzerfenster*>(made);
        ASSERT_NE(owned, nullptr);
        owned->AufrufBesitzer(false, { 1, c.owner, {} }, QString::fromLatin1(c.row));
        EXPECT_TRUE(made->zeigtDatensatz());
        EXPECT_EQ(text(QString::fromLatin1(c.box)), QString::fromLatin1(c.row));
        owned->AufrufBesitzer(false, { 1, c.owner, {} }, QVariant());
        EXPECT_TRUE(made->zeigtDatensatz());
    }
}
