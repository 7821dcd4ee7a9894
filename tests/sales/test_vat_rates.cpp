// The VAT rate from the code table to the invoice. The code table keeps the percentage a person
// types (19), every document row the fraction the amounts take (0.19); a document's rate box and
// its lists show the percentage. Stories on the demo database (`tabrix demo`) through the real
// windows: an order of the demo's first customer with a 19 % and a 7 % article, a discount and a
// price unit, carried by the chain's routines to its invoice; an offer and a purchase order of
// the same articles. Both engines.
#include "codetables/CodeTableFixture.h"
#include "partners/organisation/Einstellungen.h"
#include "printing/ReportCommands.h"
#include "printing/engine/PdfOutput.h"
#include "printing/layout/ReportLayout.h"
#include "purchasing/bestellung/frmBestellung.h"
#include "sales/angebot/frmAngebot.h"
#include "sales/auftrag/frmAuftrag.h"
#include "sales/belege/frmVKRechnungBuchen.h"
#include "sales/belege/frmVKRechnungUebersicht.h"
#include "sales/kette/Verkaufskette.h"
#include "sales/kontrolle/frmAuftragspositionenAnzeigen.h"
#include "sales/verarbeitung/frmAuftragsVerarbeiten.h"
#include "services/document/Amounts.h"
#include "services/frame/RecordRows.h"
#include "shell/DemoData.h"
#include "ui/ListView.h"

#include <QDate>
#include <QProcess>
#include <QTemporaryDir>
#include <tuple>

namespace tarvik::test {
namespace {

namespace V = sales::modVerkauf;
namespace B = services::document;

Decimal d(const char* text)
{
    return *Decimal::parseC(QString::fromLatin1(text));
}

QString betrag(const Decimal& x)
{
    return x.toString(Notation::German, 2, Rounding::HalfAwayFromZero, true);
}

// The column of a list by its header (the lists' own captions, not their counted position).
int spalte(const ui::ListView* lv, const QString& kopf)
{
    for (int c = 0; c < lv->columnCount(); ++c)
        if (lv->headerText(c) == kopf)
            return c;
    ADD_FAILURE() << "no column " << kopf.toStdString();
    return -1;
}

QStringList zellen(const ui::ListView* lv, const QString& kopf)
{
    QStringList out;
    const int c = spalte(lv, kopf);
    for (int r = 0; c >= 0 && r < lv->rowCount(); ++r)
        out.append(lv->text(r, c));
    return out;
}

// The rates as the rows keep them: the code table's 19 % and 7 %.
const QList<Decimal> kNeunzehnNeunzehnSieben { d("0.19"), d("0.19"), d("0.07") };
// The order entered below: 849,00 + 161,31 at 19 %, 250,00 + 17,50 at 7 %.
const Decimal kNetto = d("1099.00");
const Decimal kBrutto = d("1277.81");

class VatRates : public CodeTableTest {
protected:
    VatRates()
    {
        const shell::DemoData::Result demo = shell::DemoData::create(db(), QStringLiteral("Demo-Kennwort-1"));
        EXPECT_TRUE(demo.created);
        session.lngMandant = demo.mandant;
        session.lngStandort = demo.standort;
        session.lngPersonalID = demo.personalId;
        // The demo sells every article at the code table's standard rate; 10010, 10020 and 30010
        // are articles of its first customer. Citric acid (10020) takes the reduced rate of the
        // code table's base rows.
        exec(QStringLiteral("UPDATE Artikelstamm SET USTID = (SELECT MIN(USTID) FROM UST WHERE Mandant = 1 AND Beschreibung "
                            "LIKE ?) WHERE Mandant = 1 AND ArtikelNr = '10020'"),
            { QStringLiteral("Ermäßigt%") });
    }

    // The order of customer 1 as a person enters it in the order window: 20 of 10010 at the price
    // list's 24,90 (19 %), 10 of 30010 at 39,00 less 10 % (19 %), 4 sacks of 10020 at 625,00 per
    // 10 (7 %). The window shows each rate as typed and the net total of the amount rule.
    struct Bestellt {
        qint64 nr = 0;
        qint32 jahr = 0;
        qint32 aussendienst = 0;
    };
    Bestellt bestellen()
    {
        auto* w = new sales::frmAuftrag(context());
        show(w, QStringLiteral("frmAuftrag"), true);
        set(QStringLiteral("cmbKunden"), QStringLiteral("1"));
        set(QStringLiteral("cmbKundeLieferadressen"),
            value(QStringLiteral("SELECT MIN(LieferadressID) FROM KundenLieferadressen WHERE Mandant = 1 AND KundenID = 1"))
                .toString());
        set(QStringLiteral("cmbLager"), QStringLiteral("1"));

        // 20 of 10010 at the price list's 24,90, 19 %
        set(QStringLiteral("cmbKundenArtikel"), QStringLiteral("10010"));
        EXPECT_EQ(text(QStringLiteral("txtDaten(32)")), QStringLiteral("19")) << "the code table's rate as a person reads it";
        typeAndLeave(QStringLiteral("txtDaten(12)"), QStringLiteral("20"));
        EXPECT_EQ(text(QStringLiteral("txtDaten(13)")), QStringLiteral("24,90"));
        klick("cmdHinzufuegen");
        // 10 of 30010 at 39,00 less 10 %, 19 %
        set(QStringLiteral("cmbKundenArtikel"), QStringLiteral("30010"));
        typeAndLeave(QStringLiteral("txtDaten(12)"), QStringLiteral("10"));
        EXPECT_EQ(text(QStringLiteral("txtDaten(13)")), QStringLiteral("39,00"));
        type(QStringLiteral("txtDaten(14)"), QStringLiteral("10"));
        klick("cmdHinzufuegen");
        // 4 sacks of 10020 at 625,00 per 10, 7 %
        set(QStringLiteral("cmbKundenArtikel"), QStringLiteral("10020"));
        EXPECT_EQ(text(QStringLiteral("txtDaten(32)")), QStringLiteral("7"));
        typeAndLeave(QStringLiteral("txtDaten(12)"), QStringLiteral("4"));
        set(QStringLiteral("cmbPreiseinheit"), QStringLiteral("2")); // "10"
        type(QStringLiteral("txtDaten(13)"), QStringLiteral("625,00"));
        klick("cmdHinzufuegen");
        EXPECT_TRUE(shownMessages().isEmpty());

        const db::RowSet kopf
            = db().query(QStringLiteral("SELECT AuftragsNr, AuftragsJahr, AussendienstID, Verarbeitungsstatus FROM "
                                        "Auftragskopf WHERE Mandant = 1 AND KundenID = 1"));
        if (kopf.size() != 1) {
            ADD_FAILURE() << "orders of customer 1: " << kopf.size();
            return {};
        }
        const Bestellt bestellt { kopf.first().integer(QStringLiteral("AuftragsNr")),
            qint32(kopf.first().integer(QStringLiteral("AuftragsJahr"))),
            qint32(kopf.first().integer(QStringLiteral("AussendienstID"))) };
        const qint64 nr = bestellt.nr;
        EXPECT_EQ(kopf.first().integer(QStringLiteral("Verarbeitungsstatus")), V::Status::FreigegebenVon) << "released at once";
        EXPECT_EQ(saetze(QStringLiteral("SELECT ust FROM Auftragsposition WHERE Mandant = 1 AND AuftragsNr = ? ORDER BY "
                                        "Auftragsposition"),
                      { nr }),
            kNeunzehnNeunzehnSieben);
        EXPECT_EQ(zellen(liste(), QStringLiteral("USt.")), QStringList({ "19", "19", "7" }));
        // The window's total is the amount rule's over what was typed.
        const QList<B::Position> getippt { { d("20"), d("24.90"), d("1"), d("0"), d("0.19"), {} },
            { d("10"), d("39"), d("1"), d("10"), d("0.19"), {} }, { d("4"), d("625"), d("10"), d("0"), d("0.07"), {} } };
        const B::Summen summen = B::Belegsummen(getippt);
        EXPECT_EQ(summen.netto, kNetto);
        EXPECT_EQ(summen.brutto, kBrutto);
        EXPECT_EQ(text(QStringLiteral("txtDaten(23)")), betrag(summen.netto));
        // A position taken back into the boxes shows its rate as typed.
        Q_EMIT liste()->rowDoubleClicked(2);
        EXPECT_EQ(text(QStringLiteral("txtDaten(32)")), QStringLiteral("7"));
        window.reset();
        return bestellt;
    }

    // The order through the chain as the processing, packing-slip and delivery-note windows run
    // it; the invoice's outcome.
    V::Ergebnis berechnen(const Bestellt& b)
    {
        V::Kontext ctx { session, db(), [](const V::Druck&) {} };
        const qint64 nr = b.nr;
        const qint32 jahr = b.jahr;
        if (V::PackscheinErstellen(ctx, 1, 1, 1, nr, jahr).ausgang != V::Ausgang::Erledigt) {
            ADD_FAILURE() << "no packing slip";
            return {};
        }
        const db::RowSet packscheine = db().query(QStringLiteral("SELECT PackscheinNr, PackscheinJahr FROM Packscheinkopf WHERE "
                                                                 "Mandant = 1 AND AuftragsNr = ? AND AuftragsJahr = ?"),
            { nr, jahr });
        if (packscheine.size() != 1) {
            ADD_FAILURE() << "packing slips: " << packscheine.size();
            return {};
        }
        const db::Row ps = packscheine.first();
        EXPECT_EQ(
            V::LieferscheinErstellen(ctx, 1, 1, ps.integer(QStringLiteral("PackscheinNr")),
                qint32(ps.integer(QStringLiteral("PackscheinJahr"))), nr, jahr, V::Status::LieferscheinErstellt, false, false)
                .ausgang,
            V::Ausgang::Erledigt);
        const db::RowSet ls = db().query(QStringLiteral("SELECT LieferscheinNr, LieferscheinJahr FROM Lieferscheinkopf WHERE "
                                                        "Mandant = 1 AND PackscheinNr = ?"),
            { ps.integer(QStringLiteral("PackscheinNr")) });
        if (ls.size() != 1) {
            ADD_FAILURE() << "delivery notes: " << ls.size();
            return {};
        }
        const qint64 lsNr = ls.first().integer(QStringLiteral("LieferscheinNr"));
        const qint32 lsJahr = qint32(ls.first().integer(QStringLiteral("LieferscheinJahr")));
        EXPECT_EQ(V::LieferscheinPositionenVerarbeiten(ctx, 1, 1, lsNr, lsJahr).ausgang, V::Ausgang::Erledigt);
        const V::Ergebnis rechnung = V::VKRechungErstellen(ctx, 1, 1, lsNr, lsJahr, nr, jahr, false, true, 1, b.aussendienst);
        EXPECT_TRUE(rechnung.erledigt()) << rechnung.fehler.toStdString();
        return rechnung;
    }

    QVariant value(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p); }
    // The rates of a document's rows, in the order of their positions.
    QList<Decimal> saetze(const QString& sql, const QVariantList& p = {})
    {
        QList<Decimal> out;
        for (const db::Row r : db().query(sql, p))
            out.append(r.decimal(QStringLiteral("ust")));
        return out;
    }
    void klick(const char* button) { window->control<ui::CommandButton>(QString::fromLatin1(button))->click(); }
    ui::ListView* liste(const char* name = "lvPositionen") { return window->control<ui::ListView>(QString::fromLatin1(name)); }
};

TEST_F(VatRates, AnOrderFromTheWindowToItsInvoiceCarriesTheRateAsAFraction)
{
    const Bestellt bestellt = bestellen();
    ASSERT_NE(bestellt.nr, 0);
    const qint64 nr = bestellt.nr;
    const qint32 jahr = bestellt.jahr;

    // The processing window lists the released order's positions with their gross and rate.
    {
        sales::frmAuftragsVerarbeiten v(session, dialogs, search, documentation());
        v.Aufruf();
        auto* lvA = v.control<ui::ListView>(QStringLiteral("lvAuftraege"));
        ASSERT_EQ(lvA->rowCount(), 1);
        v.PositionenLaden(0);
        auto* lvP = v.control<ui::ListView>(QStringLiteral("lvPositionen"));
        EXPECT_EQ(zellen(lvP, QStringLiteral("USt")), QStringList({ "19", "19", "7" }));
        EXPECT_EQ(zellen(lvP, QStringLiteral("Betrag")), QStringList({ "592,62", "417,69", "267,50" }));
    }

    const V::Ergebnis rechnung = berechnen(bestellt);
    ASSERT_TRUE(rechnung.erledigt());

    // The invoice keeps the fractions and the gross the order's window and amounts gave.
    const QVariantList re { rechnung.nummer, rechnung.jahr };
    EXPECT_EQ(saetze(QStringLiteral("SELECT ust FROM VKRechnungsposition WHERE Mandant = 1 AND RechnungsNr = ? AND "
                                    "RechnungsJahr = ? ORDER BY Auftragsposition"),
                  re),
        kNeunzehnNeunzehnSieben);
    EXPECT_EQ(db::values::decimal(value(QStringLiteral("SELECT SUM(PosBetrag) FROM VKRechnungsposition WHERE Mandant = 1 AND "
                                                       "RechnungsNr = ? AND RechnungsJahr = ?"),
                  re)),
        kBrutto);

    // The order's positions view: each position's gross, its rate as a percentage, the total.
    sales::frmAuftragspositionenAnzeigen ansicht(session, dialogs, search, documentation());
    ansicht.Aufruf(1, 1, 1, nr, jahr, QString(), QString());
    auto* lv = ansicht.control<ui::ListView>(QStringLiteral("lvPositionen"));
    EXPECT_EQ(zellen(lv, QStringLiteral("Ust")), QStringList({ "19", "19", "7" }));
    EXPECT_EQ(zellen(lv, QStringLiteral("Gesamt")), QStringList({ "592,62", "417,69", "267,50" }));
    EXPECT_EQ(ansicht.control<ui::TextBox>(QStringLiteral("txtDaten(4)"))->text(), betrag(kBrutto));
}

// The same order's invoice as the person meets it afterwards: the overview lists what the rows
// hold, the printed invoice states it, the payment dialog proposes the total less the cash
// discount of the customer's term ("14 Tage 2 % Skonto"), a part payment leaves the rest open and
// the rest settles it; the customer's turnover of the month is the invoice's net and gross.
TEST_F(VatRates, TheInvoiceIsListedPrintedPaidInTwoPartsAndTurnedOverAsEntered)
{
    const V::Ergebnis rechnung = berechnen(bestellen());
    ASSERT_TRUE(rechnung.erledigt());

    if (!database.procedures().contains(QStringLiteral("zrp_Berichte")))
        printing::layout::registerLayoutProcedures(database.procedures());
    QList<printing::engine::Document> gedruckt;
    sales::frmVKRechnungUebersicht uebersicht(false, session, dialogs, search, documentation());
    uebersicht.setBerichtsbefehle(std::make_unique<printing::ReportCommands>(database.shared()));
    uebersicht.druckEinrichten = [&gedruckt](printing::PrintContext& ctx) {
        ctx.drucken = [&gedruckt](const printing::engine::Document& document, const printing::engine::PrintOptions&) {
            gedruckt.append(document);
            return printing::engine::PrintOutcome::Printed;
        };
    };
    uebersicht.Aufruf();
    auto* rechnungen = uebersicht.control<ui::ListView>(QStringLiteral("lvRechnungen"));
    const auto waehlen = [&] {
        uebersicht.RechnungenAnzeigen();
        const int zeile = int(zellen(rechnungen, QStringLiteral("Rechnungs-Nr")).indexOf(QString::number(rechnung.nummer)));
        rechnungen->setSelectedRow(zeile);
        return zeile;
    };
    ASSERT_GE(waehlen(), 0);
    const Decimal skonto = d("25.56"); // 2 % of 1.277,81
    // the figures of the list, whatever form it shows them in
    const auto zelle = [&](const char* kopf) {
        return ui::TextBox::parseDecimal(zellen(rechnungen, QString::fromUtf8(kopf)).value(rechnungen->selectedRow()));
    };
    EXPECT_EQ(zelle("Nettobetrag"), kNetto);
    EXPECT_EQ(zelle("Bruttobetrag"), kBrutto);
    EXPECT_EQ(zelle("Ust-Betrag"), kBrutto - kNetto);
    EXPECT_EQ(zelle("Skontobetrag"), kBrutto - skonto);

    // printed (function 2), written as a PDF and read back
    uebersicht.Ausfuehren(QStringLiteral("2"));
    ASSERT_EQ(gedruckt.size(), 1) << dialogs.lastText().toStdString();
    QTemporaryDir ausgabe;
    const QString pdf = ausgabe.filePath(QStringLiteral("rechnung.pdf"));
    printing::engine::writePdf(gedruckt.first(), pdf, {});
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (const QString& betragGedruckt : { betrag(kNetto), betrag(kBrutto), QStringLiteral("161,31"), QStringLiteral("17,50"),
             QStringLiteral("592,62"), QStringLiteral("417,69"), QStringLiteral("267,50"), betrag(skonto) })
        EXPECT_TRUE(text.contains(betragGedruckt)) << betragGedruckt.toStdString() << " not in\n" << text.toStdString();

    // paid in two parts through the payment dialog
    const auto zahlen = [&](const Decimal& vorschlag, const Decimal& betragGezahlt) {
        ASSERT_GE(waehlen(), 0);
        uebersicht.Ausfuehren(QStringLiteral("6"));
        auto* zahlung = dynamic_cast<sales::frmVKRechnungBuchen*>(uebersicht.geoeffnet(QStringLiteral("frmVKRechnungBuchen")));
        ASSERT_NE(zahlung, nullptr);
        auto* betragBox = zahlung->control<ui::TextBox>(QStringLiteral("txtDaten(6)"));
        EXPECT_EQ(*betragBox->decimal(), vorschlag);
        betragBox->setText(betrag(betragGezahlt));
        dialogs.clear();
        dialogs.answerYes(meldung(80));
        zahlung->Ausfuehren(QStringLiteral("3"));
        EXPECT_EQ(dialogs.lastText(), meldung(81));
    };
    zahlen(kBrutto - skonto, d("500"));
    EXPECT_TRUE(uebersicht.bolTeilgebuchtJN);
    zahlen(kBrutto - skonto - d("500"), kBrutto - skonto - d("500"));
    EXPECT_TRUE(uebersicht.bolGebuchtJN);
    EXPECT_EQ(db::values::decimal(value(QStringLiteral("SELECT Buchungsbetrag FROM VKRechnungskopf WHERE Mandant = 1 AND "
                                                       "RechnungsNr = ? AND RechnungsJahr = ?"),
                  { rechnung.nummer, rechnung.jahr })),
        kBrutto - skonto);

    // the month's turnover of customer 1
    for (const auto& [brutto, erwartet] : { std::pair { false, kNetto }, std::pair { true, kBrutto } }) {
        Decimal umsatz;
        for (const db::Row r : db().call(QStringLiteral("zrp_mod_ST_KundenUmsatzJahr"),
                 { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@StandortID"), 1 },
                     { QStringLiteral("@RechnungsJahr"), QDate::currentDate().year() },
                     { QStringLiteral("@Brutto"), brutto ? 1 : 0 }, { QStringLiteral("@KundenID"), 1 } }))
            if (r.integer(QStringLiteral("Monat")) == QDate::currentDate().month())
                umsatz = r.decimal(QStringLiteral("Umsatz"));
        EXPECT_EQ(umsatz, erwartet) << (brutto ? "gross" : "net");
    }
}

TEST_F(VatRates, AnOfferKeepsTheFractionAndShowsThePercentage)
{
    auto* w = new sales::frmAngebot(context());
    show(w, QStringLiteral("frmAngebot"), true);
    set(QStringLiteral("cmbInteressenten"),
        value(QStringLiteral("SELECT MIN(InteressentenID) FROM Interessenten WHERE Mandant = 1")).toString());
    set(QStringLiteral("txtDatum"), QDate::currentDate().addDays(3).toString(QStringLiteral("dd.MM.yyyy")));
    const auto position = [&](const char* artikel, const char* satz, const char* menge, const char* pe, const char* preis) {
        set(QStringLiteral("cmbArtikelKasse"), QString::fromLatin1(artikel));
        EXPECT_EQ(text(QStringLiteral("txtDaten(7)")), QString::fromLatin1(satz)) << artikel;
        type(QStringLiteral("txtDaten(6)"), QString::fromLatin1(menge));
        set(QStringLiteral("cmbPreiseinheit"), QString::fromLatin1(pe));
        type(QStringLiteral("txtDaten(8)"), QString::fromLatin1(preis));
        klick("cmdHinzufuegen");
    };
    position("10010", "19", "20", "1", "24,90");
    position("30010", "19", "10", "1", "39,00");
    position("10020", "7", "4", "2", "625,00");
    EXPECT_TRUE(shownMessages().isEmpty());

    EXPECT_EQ(saetze(QStringLiteral("SELECT ust FROM Angebotsposition WHERE Mandant = 1 ORDER BY Angebotsposition")),
        kNeunzehnNeunzehnSieben);
    EXPECT_EQ(zellen(liste(), QStringLiteral("USt.")), QStringList({ "19", "19", "7" }));
    const B::Summen summen = B::Belegsummen({ { d("20"), d("24.90"), d("1"), d("0"), d("0.19"), {} },
        { d("10"), d("39"), d("1"), d("0"), d("0.19"), {} }, { d("4"), d("625"), d("10"), d("0"), d("0.07"), {} } });
    EXPECT_EQ(text(QStringLiteral("txtDaten(11)")), betrag(summen.netto));
    Q_EMIT liste()->rowDoubleClicked(2);
    EXPECT_EQ(text(QStringLiteral("txtDaten(7)")), QStringLiteral("7"));
}

TEST_F(VatRates, APurchaseOrderKeepsTheFractionAndShowsThePercentage)
{
    // A second own delivery address of the site, as the delivery-address window saves it.
    const services::frame::WindowSettings adressen = partners::organisation::Lieferadressen();
    services::frame::RecordRows adresse(session, db(), adressen, true);
    services::frame::SaveRequest neu;
    neu.neu = true;
    neu.values = { { QStringLiteral("StandortID"), 1 }, { QStringLiteral("Name1"), QStringLiteral("Zentrallager Hamburg") },
        { QStringLiteral("Namenszusatz"), QStringLiteral("Wareneingang") },
        { QStringLiteral("Strasse"), QStringLiteral("Hafenstraße 12") }, { QStringLiteral("ORT"), QStringLiteral("Hamburg") },
        { QStringLiteral("PLZ"), QStringLiteral("20457") }, { QStringLiteral("Telefon1"), QStringLiteral("040 1234560") } };
    ASSERT_TRUE(adresse.save(neu).saved());

    auto* w = new purchasing::frmBestellung(session, dialogs, search, documentation());
    show(w, QStringLiteral("frmBestellung"), true);
    set(QStringLiteral("cmbLieferanten"), QStringLiteral("70001"));
    for (const char* c :
        { "cmbLieferadressen", "cmbBestellarten", "cmbZahlungsarten", "cmbZahlungsbedingungen", "cmbTourSpeditionen" })
        if (!combo(QString::fromLatin1(c))->hasValue() && combo(QString::fromLatin1(c))->rowCount() > 0)
            combo(QString::fromLatin1(c))->setListIndex(0);
    const auto position = [&](const char* artikel, const char* satz, const char* menge) {
        set(QStringLiteral("cmbLieferantenArtikel"), QString::fromLatin1(artikel));
        EXPECT_EQ(text(QStringLiteral("txtDaten(32)")), QString::fromLatin1(satz)) << artikel;
        type(QStringLiteral("txtDaten(8)"), QString::fromLatin1(menge));
        set(QStringLiteral("cmbLager"), QStringLiteral("1"));
        EXPECT_TRUE(w->saveLine(0)) << artikel << dialogs.lastText().toStdString();
    };
    position("10010", "19", "100");
    position("10020", "7", "50");
    // A rate typed over: a person types the percentage.
    set(QStringLiteral("cmbLieferantenArtikel"), QStringLiteral("20010"));
    type(QStringLiteral("txtDaten(8)"), QStringLiteral("500"));
    type(QStringLiteral("txtDaten(32)"), QStringLiteral("7"));
    set(QStringLiteral("cmbLager"), QStringLiteral("1"));
    EXPECT_TRUE(w->saveLine(0));
    EXPECT_TRUE(shownMessages().isEmpty());

    EXPECT_EQ(saetze(QStringLiteral("SELECT ust FROM Bestellposition WHERE Mandant = 1 ORDER BY Bestellposition")),
        (QList<Decimal> { d("0.19"), d("0.07"), d("0.07") }));
    EXPECT_EQ(zellen(liste(), QStringLiteral("USt")), QStringList({ "19", "7", "7" }));
    Q_EMIT liste()->rowDoubleClicked(0);
    EXPECT_EQ(text(QStringLiteral("txtDaten(32)")), QStringLiteral("19"));
}

} // namespace
} // namespace tarvik::test
