// The rules of the article window that need no window: the flag boxes and the tabs they show,
// the weight rules of the packing tab and the dangerous-goods line.
#include "articles/artikelstamm/modArtikelGewichte.h"
#include "articles/artikelstamm/modArtikelKennzeichen.h"
#include "articles/artikelstamm/modGefahrgutSatz.h"
#include "core/Session.h"

#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::articles;
namespace K = modArtikelKennzeichen;
namespace G = modArtikelGewichte;

namespace {

// Takes the decimal comma: "0,5" is one half. The text must be a valid number, because the parse
// result is dereferenced directly.
Decimal d(const char* text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}

// The clicks run in the order listed. The last two members are the complete expectation: every box
// ticked at the end and every tab shown, in ascending order.
struct KlickFall {
    const char* name;
    QList<std::pair<K::Box, bool>> klicks;
    QList<K::Box> angekreuzt;
    QList<int> tabs;
};

} // namespace

TEST(ArtikelKennzeichen, ClicksTickTheFollowingBoxesAndShowTheirTabs)
{
    using namespace K;
    // Read together, the rows give the tab rules: 0, 1 and 8 show in every case, 2 comes with
    // Einkauf, 3 and 7 with Verkauf, 6 with Gefahrgut, and 4 and 5 appear where Lager and
    // Chargenfuehrung are ticked. A box switched off can take others with it: Rohstoff off removes
    // Lager and Chargenfuehrung, which Einkauf had ticked, but leaves Einkauf itself.
    const QList<KlickFall> faelle = {
        { "nothing ticked", {}, {}, { 0, 1, 8 } },
        { "Einkauf ticks Lager and Chargenführung", { { Einkauf, true } }, { Einkauf, Lager, Chargenfuehrung },
            { 0, 1, 2, 4, 5, 8 } },
        { "Einkauf off again unticks Lager", { { Einkauf, true }, { Einkauf, false } }, {}, { 0, 1, 8 } },
        { "Verkauf shows 3 and 7", { { Verkauf, true } }, { Verkauf, Lager, Chargenfuehrung }, { 0, 1, 3, 4, 5, 7, 8 } },
        { "Gefahrgut shows 6 only", { { Gefahrgut, true } }, { Gefahrgut }, { 0, 1, 6, 8 } },
        { "Display, Frachtkosten and User change no tab",
            { { Display, true }, { Frachtkosten, true }, { FERezeptur, true }, { QS, true } },
            { Display, Frachtkosten, FERezeptur, QS }, { 0, 1, 8 } },
        { "Stückliste passes its value to Lager", { { Stueckliste, true } }, { Stueckliste, Lager, Chargenfuehrung },
            { 0, 1, 4, 5, 8 } },
        { "Lager off keeps Einkauf", { { Einkauf, true }, { Lager, false } }, { Einkauf }, { 0, 1, 2, 8 } },
        { "Rohstoff off unticks Lager of a purchase article", { { Einkauf, true }, { Rohstoff, true }, { Rohstoff, false } },
            { Einkauf }, { 0, 1, 2, 8 } },
    };
    for (const KlickFall& f : faelle) {
        Zustand z {};
        // Each click starts from the state the one before returned, so the boxes ticked as a
        // consequence carry over into the next click.
        for (const auto& [box, wert] : f.klicks)
            z = Klick(z, box, wert);
        // Comparing whole states also catches a box that was ticked without being expected, not
        // just a missing one.
        Zustand erwartet {};
        for (Box b : f.angekreuzt)
            erwartet[size_t(b)] = true;
        EXPECT_EQ(z, erwartet) << f.name;
        EXPECT_EQ(SichtbareTabs(z), f.tabs) << f.name;
    }
}

TEST(ArtikelKennzeichen, StoredFlagsGiveTheirTabsWithoutRunningTheRules)
{
    // Purchase article with a bill of materials but no stock: the stored flags decide.
    K::Zustand z {};
    // The flags are set directly, not through Klick, which would have ticked Lager along with
    // Einkauf and brought tabs 4 and 5. Stueckliste adds no tab by itself.
    z[K::Einkauf] = true;
    z[K::Stueckliste] = true;
    EXPECT_EQ(K::SichtbareTabs(z), (QList<int> { 0, 1, 2, 8 }));
}

TEST(ArtikelGewichte, CartonAndPalletFollowTheFigures)
{
    // With these figures 10 pieces give a carton of 10 x 0.5 + 0.3 = 5.3, and 4 x 5 = 20 cartons
    // give a pallet of 20 x 5.3 + 25 = 131.
    G::Operanden o;
    o.faktorKG = 1;
    o.artikelgewicht = d("0,5");
    o.leergewichtVE = d("0,3");
    o.leergewichtPt = 25;
    o.packmittelGewaehlt = true;

    struct Fall {
        const char* maximum;
        bool kartonWarnung;
        bool paletteWarnung;
    };
    // The maxima sit on and beside both weights, because the two limits differ at equality: a
    // carton of 5.3 passes a maximum of 5.3 and warns at 5.2, while a pallet of 131 already warns
    // at 131 and passes only at 131.001.
    for (const Fall& f : { Fall { "5,3", false, true }, Fall { "5,2", true, true }, Fall { "131", false, true },
             Fall { "131,001", false, false } }) {
        o.maxStapelVE = d(f.maximum);
        G::Ergebnis e = G::FeldGeaendert(0, { QStringLiteral("10"), {}, {}, {}, {}, {} }, o);
        EXPECT_EQ(e.felder[1], QStringLiteral("5,3")) << f.maximum;
        // The optional must hold a value even when there is no warning: false means checked and
        // within the limit, which is not the same as no result.
        EXPECT_EQ(e.warnung, std::optional<bool>(f.kartonWarnung)) << f.maximum;

        // The second step continues from the first one's fields, since the pallet weight builds on
        // the carton weight now in field 1. Fields 2 and 3 are multiplied into field 4.
        std::array<QString, 6> felder = e.felder;
        felder[2] = QStringLiteral("4");
        felder[3] = QStringLiteral("5");
        e = G::FeldGeaendert(3, felder, o);
        EXPECT_EQ(e.felder[4], QStringLiteral("20"));
        EXPECT_EQ(e.felder[5], QStringLiteral("131"));
        EXPECT_EQ(e.warnung, std::optional<bool>(f.paletteWarnung)) << "pallet at or above " << f.maximum;
    }
}

TEST(ArtikelGewichte, LayersRecomputeCartonsAndPalletWeightOnlyWithWhatTheyNeed)
{
    G::Operanden o;
    o.leergewichtPt = 25;
    o.maxStapelVE = 1000;
    // Fields 4 and 5 still hold the figures for 4 layers while field 2 already says 6, so a
    // recalculation shows: 6 x 5 = 30 cartons and 30 x 5.3 + 25 = 184. The carton weight is read
    // from field 1, so no article weight is set here.
    std::array<QString, 6> felder { QStringLiteral("10"), QStringLiteral("5,3"), QStringLiteral("6"), QStringLiteral("5"),
        QStringLiteral("20"), QStringLiteral("131") };

    // With a packing means the pallet weight follows the new number of layers.
    o.packmittelGewaehlt = true;
    G::Ergebnis e = G::FeldGeaendert(2, felder, o);
    EXPECT_EQ(e.felder[4], QStringLiteral("30"));
    EXPECT_EQ(e.felder[5], QStringLiteral("184"));

    // Without one the cartons per pallet follow, the weight field is not touched; cartons per
    // layer compute nothing.
    o.packmittelGewaehlt = false;
    e = G::FeldGeaendert(2, felder, o);
    EXPECT_EQ(e.felder[4], QStringLiteral("30"));
    EXPECT_EQ(e.felder[5], QStringLiteral("131"));
    EXPECT_FALSE(e.warnung.has_value());
    EXPECT_EQ(G::FeldGeaendert(3, felder, o).felder, felder);

    // An empty field of the two computes nothing.
    felder[3].clear();
    // The old 20 and 131 stay as they are; an empty factor neither counts as 0 nor clears the
    // results.
    EXPECT_EQ(G::FeldGeaendert(2, felder, o).felder, felder);
}

TEST(ArtikelGewichte, RoundingGoesHalfToEven)
{
    struct Fall {
        const char* q2;
        const char* q3;
        const char* q4;
    };
    // 0.5 x 5 = 2.5 goes down to 2 and 0.5 x 7 = 3.5 goes up to 4. Both ties are needed: rounding
    // half up would also give 4 for the second, but 3 for the first.
    for (const Fall& f : { Fall { "0,5", "5", "2" }, Fall { "0,5", "7", "4" }, Fall { "2", "3", "6" } })
        EXPECT_EQ(G::MengeProPalette(d(f.q2), d(f.q3)), d(f.q4)) << f.q2 << " x " << f.q3;

    G::Operanden o;
    o.faktorKG = 1;
    // The same rule at three decimals, for one piece and no empty weight: 1.0625 lies midway
    // between 1.062 and 1.063 and takes the even 1.062, while 1.1875 takes 1.188.
    for (const auto& [w, q1] : { std::pair { "1,0625", "1,062" }, std::pair { "1,1875", "1,188" } }) {
        o.artikelgewicht = d(w);
        EXPECT_EQ(G::Kartongewicht(o, 1), d(q1)) << w;
    }
}

TEST(ArtikelGewichte, ListCellsAreReadInTheDatabasesSpellingTypedFieldsInEither)
{
    // The same text gives two numbers: in a list cell the point is the decimal sign, in a typed
    // field it groups thousands. Swapping the two functions would change a weight by a factor of
    // 1000.
    EXPECT_EQ(G::Zellenzahl(QStringLiteral("1.125")), d("1,125"));
    EXPECT_EQ(G::Zahl(QStringLiteral("1.125")), 1125) << "a typed point groups thousands";
    EXPECT_EQ(G::Zahl(QStringLiteral("0,5")), d("0,5"));
    EXPECT_EQ(G::Zellenzahl(QString()), 0);
}

TEST(ArtikelGewichte, ATypedLetterIsRemoved)
{
    EXPECT_EQ(G::Bereinigt(QStringLiteral("12a")), QStringLiteral("12"));
    EXPECT_EQ(G::Bereinigt(QStringLiteral("1,5x")), QStringLiteral("1,5"));
    EXPECT_EQ(G::Bereinigt(QStringLiteral("x")), QString());
    EXPECT_EQ(G::Bereinigt(QString()), QString());
    EXPECT_EQ(G::Bereinigt(QStringLiteral("12")), QStringLiteral("12"));
}

TEST(GefahrgutSatz, LineInGermanAndEnglish)
{
    using modGefahrgutSatz::Teile;
    struct Fall {
        const char* name;
        Teile teile;
        const char* sprache;
        const char* satz;
    };
    const Teile voll { QStringLiteral("1824"), QStringLiteral("Natriumhydroxidlösung"), QStringLiteral("8"), QStringLiteral("II"),
        true, QStringLiteral("223"), QStringLiteral("3H1") };
    // Without a UN number the substance name disappears as well, although it is still set, and the
    // line begins with the comma before the class.
    Teile ohneUn = voll;
    ohneUn.unNr.clear();
    Teile ohneVorschrift = voll;
    ohneVorschrift.sondervorschriftGewaehlt = false;
    ohneVorschrift.sondervorschriftNr.clear();
    Teile ohneGruppeUndArt = voll;
    ohneGruppeUndArt.verpackungsgruppe.clear();
    ohneGruppeUndArt.verpackungsart.clear();
    // The provision number 223 stays filled here, so its absence from the line shows that the flag
    // decides and not the number.
    ohneGruppeUndArt.sondervorschriftGewaehlt = false;
    // D and DE both give the German line. For GB only the wording of the provision changes; the
    // substance name appears as passed in.
    const Fall faelle[] = {
        { "DE", voll, "DE", "UN 1824 Natriumhydroxidlösung, 8, II, (SONDERVORSCHRIFT 223), 3H1" },
        { "D", voll, "D", "UN 1824 Natriumhydroxidlösung, 8, II, (SONDERVORSCHRIFT 223), 3H1" },
        { "GB", voll, "GB", "UN 1824 Natriumhydroxidlösung, 8, II, (Special provision 223), 3H1" },
        { "no UN number", ohneUn, "DE", ", 8, II, (SONDERVORSCHRIFT 223), 3H1" },
        { "no provision", ohneVorschrift, "DE", "UN 1824 Natriumhydroxidlösung, 8, II, 3H1" },
        { "no group and type", ohneGruppeUndArt, "DE", "UN 1824 Natriumhydroxidlösung, 8" },
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(modGefahrgutSatz::SatzaufbauErstellen(f.teile, QString::fromLatin1(f.sprache)), QString::fromUtf8(f.satz))
            << f.name;
}
