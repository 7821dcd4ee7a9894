// The printed documents of the demo client company, made by the program's own routines (order
// writer and sales chain, payment, credit note and dunning; purchase order, goods receipt and
// supplier invoice), printed through the main print path from their report commands and read back
// from the PDF: a document prints what its list settles, its payment books and its overview
// shows, names what it refers to, and prints whatever the length of its texts.

#include "ExampleDocument.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
#include "printing/ReportCommands.h"
#include "printing/engine/Formats.h"
#include "printing/engine/PdfOutput.h"
#include "printing/engine/ReportPreview.h"
#include "printing/layout/ReportLayout.h"
#include "printing/modDrucken.h"
#include "purchasing/bestellung/frmBestellung.h"
#include "purchasing/bestellung/modBestellung.h"
#include "purchasing/rechnung/modEKRechnung.h"
#include "sales/auftrag/modAuftrag.h"
#include "sales/belege/frmVKRechnungUebersicht.h"
#include "sales/belege/modBelege.h"
#include "sales/mahnwesen/modMahnwesen.h"
#include "services/ServiceTest.h"
#include "services/document/Zahlungsziel.h"
#include "services/frame/RecordRows.h"
#include "services/modLogbuch.h"
#include "shell/DemoData.h"
#include "support/ScriptedSearch.h"
#include "ui/ListView.h"
#include "warehouse/engine/modLagerbuchung.h"
#include "warehouse/stocktaking/modInventur.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tarvik;
using namespace tarvik::printing;
using tarvik::printing::test::runTool;

namespace {

namespace A = sales::modAuftrag;
namespace V = sales::modVerkauf;
namespace R = purchasing::modEKRechnung;
namespace lb = warehouse::modLagerbuchung;

Decimal dez(const char* text)
{
    return *Decimal::parseC(QString::fromLatin1(text));
}

// An order position as the person enters it: article, quantity, price, VAT rate (the fraction
// the document rows hold).
struct Zeile {
    const char* artikel;
    const char* menge;
    const char* preis;
    const char* ust;
};

// Aceton and Glasreiniger at 19 %, Zitronensäure at 7 %: net 36,75 + 187,50 = 224,25, VAT
// 6,98 + 13,13 = 20,11, gross 244,36. Two per cent of each position's gross, each rounded to the
// cent, add up to 4,88; two per cent of the gross total are 4,89.
const QList<Zeile> kGemischt
    = { { "10010", "1", "24.90", "0.19" }, { "10030", "3", "3.95", "0.19" }, { "10020", "3", "62.50", "0.07" } };

struct Beleg {
    qint64 nr = 0;
    qint32 jahr = 0;
};

// The PDF's text, its lines as they stand ("-layout"), blanks run together and the font's
// ligatures ("ﬀ") as their letters.
QString einzeilig(const QString& text)
{
    QString out = text.normalized(QString::NormalizationForm_KC);
    out.replace(QRegularExpression(QStringLiteral("[ \\t]+")), QStringLiteral(" "));
    return out;
}

class PrintedDocuments : public tarvik::test::ServiceTest {
protected:
    PrintedDocuments()
        : ctx(session, db(), dialogs)
        , befehle(database.shared())
    {
        const shell::DemoData::Result demo = shell::DemoData::create(db(), QStringLiteral("Demo-Kennwort-1"));
        EXPECT_TRUE(demo.created);
        session.lngMandant = demo.mandant;
        session.lngStandort = demo.standort;
        if (!database.procedures().contains(QStringLiteral("zrp_Berichte")))
            layout::registerLayoutProcedures(database.procedures());
        ctx.drucken = [this](const engine::Document& document, const engine::PrintOptions&) {
            gedruckt.append(document);
            return engine::PrintOutcome::Printed;
        };
        kunde = qint32(
            wert(QStringLiteral("SELECT MIN(KundenID) FROM Kunden WHERE Mandant = 1 AND KundenID <> 999999999")).toLongLong());
    }

    QVariant wert(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }

    V::Kontext kette()
    {
        return { session, db(), [this](const V::Druck& d) { kettendrucke.append(d); } };
    }

    // An order of the first demo customer (payment term "14 Tage 2 % Skonto"), entered as the
    // order window writes it with the customer's terms, of order type 4, which runs at once
    // through packing slip, delivery note, posting and invoice. `texte`: document texts by column.
    A::Auftrag auftrag(const QList<Zeile>& zeilen, const QHash<QString, QString>& texte = {})
    {
        const db::RowSet kunden = db().query(QStringLiteral("SELECT ZahlungsbedingungID, ZahlungsartID, LieferbedingungID, "
                                                            "VersandartID, TourSpeditionID FROM Kunden WHERE Mandant = 1 AND "
                                                            "KundenID = ?"),
            { kunde });
        const db::Row k = kunden.first();
        A::Kopf kopf;
        kopf.mandant = 1;
        kopf.standortID = 1;
        kopf.kundenID = kunde;
        kopf.auftragsartID = 4;
        kopf.zahlungsbedingungID = k.value(QStringLiteral("ZahlungsbedingungID"));
        kopf.zahlungsartID = k.value(QStringLiteral("ZahlungsartID"));
        kopf.lieferbedingungID = k.value(QStringLiteral("LieferbedingungID"));
        kopf.versandartID = k.value(QStringLiteral("VersandartID"));
        kopf.tourSpeditionID = k.value(QStringLiteral("TourSpeditionID"));
        kopf.bestelldatum = QDate::currentDate();
        kopf.liefertermin = QDate::currentDate();
        for (int i = 0; i < A::kAnzahlTexte; ++i)
            kopf.texte[size_t(i)] = texte.value(A::Textspalte(i));
        db::UnitOfWork unit(db());
        const A::Auftrag a = A::KopfAnlegen(session, unit, kopf);
        const qint32 status = A::Anlagestatus(unit, kopf);
        int nr = 0;
        for (const Zeile& z : zeilen) {
            A::Position p;
            p.artikelNr = QString::fromLatin1(z.artikel);
            p.menge = dez(z.menge);
            p.preis = dez(z.preis);
            p.preisProEinheitID = 1;
            p.mengeneinheitID = unit.db().scalar(
                QStringLiteral("SELECT MengeneinheitID FROM Artikelstamm WHERE Mandant = 1 AND ArtikelNr = ?"), { p.artikelNr });
            p.versandLagerID = 1;
            p.ust = dez(z.ust);
            p.liefertermin = kopf.liefertermin;
            A::PositionSpeichern(session, unit, a, 1, ++nr, p, status);
        }
        unit.commit();
        return a;
    }

    // The order run through the chain; the invoice it made.
    Beleg rechnung(const QList<Zeile>& zeilen, const QHash<QString, QString>& texte = {})
    {
        const A::Auftrag a = auftrag(zeilen, texte);
        auto k = kette();
        const V::Ergebnis e = V::PackscheinErstellen(k, 1, kunde, 1, a.nummer, a.jahr);
        EXPECT_TRUE(e.erledigt()) << e.fehler.toStdString();
        for (const V::Druck& d : kettendrucke)
            if (d.bericht == u"rptVKRechnung")
                return { d.werte.value(1).toLongLong(), d.werte.value(2).toInt() };
        ADD_FAILURE() << "no invoice";
        return {};
    }

    // Runs the report command and prints its rows on paper through the main print path; the
    // printed document, written as a PDF and read back.
    QString drucken(const QString& befehl, const QVariantList& werte, const QString& bericht, int* seiten = nullptr)
    {
        gedruckt.clear();
        const DruckErgebnis e = modDrucken::Drucken(ctx, bericht, befehle.run(befehl, werte), false, false);
        EXPECT_TRUE(e.fehlerfrei) << bericht.toStdString() << ": " << dialogs.lastText().toStdString();
        if (gedruckt.size() != 1) {
            ADD_FAILURE() << bericht.toStdString() << " printed " << gedruckt.size() << " documents";
            return {};
        }
        if (seiten)
            *seiten = gedruckt.first().pageCount();
        const QString pfad = ausgabe.filePath(bericht + QStringLiteral(".pdf"));
        engine::writePdf(gedruckt.first(), pfad, {});
        int code = 0;
        const QString text
            = runTool(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pfad, QStringLiteral("-") }, &code);
        EXPECT_EQ(code, 0) << text.toStdString();
        return einzeilig(text);
    }
    QString pdfText(const QString& pfad)
    {
        int code = 0;
        const QString text
            = runTool(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pfad, QStringLiteral("-") }, &code);
        EXPECT_EQ(code, 0) << text.toStdString();
        return einzeilig(text);
    }
    QString rechnungDrucken(const Beleg& r, const QString& bericht = QStringLiteral("rptVKRechnung"))
    {
        return drucken(QStringLiteral("dbo_zrp_rpt_VK_Rechnung"), { 1, r.nr, r.jahr }, bericht);
    }

    PrintContext ctx;
    ReportCommands befehle;
    QTemporaryDir ausgabe;
    QList<engine::Document> gedruckt;
    QList<V::Druck> kettendrucke;
    qint32 kunde = 0;
};

QString datum(const QVariant& v)
{
    return db::values::date(v).toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

// The discount the invoice prints is the gross total's, rounded once: the one the invoice list
// subtracts and the payment settles with. Its footer has a VAT line for each rate, and the lines
// add up to the printed net and VAT totals.
TEST_F(PrintedDocuments, InvoicePrintsTheDiscountItIsSettledWithAndOneVatLinePerRate)
{
    const Beleg r = rechnung(kGemischt);
    const QString text = rechnungDrucken(r);

    const V::Rechnungsbetraege soll = V::Betraege(db(), 1, r.nr, r.jahr);
    ASSERT_EQ(soll.brutto, dez("244.36"));
    const Decimal skonto = soll.brutto - soll.skontobetrag;
    EXPECT_EQ(skonto, dez("4.89"));
    EXPECT_TRUE(text.contains(QStringLiteral("Nettosumme: 224,25 EUR"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Mehrwertsteuer: 20,11 EUR"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Bruttosumme: 244,36 EUR"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("./. Skonto: 4,89 EUR"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("4,88"))) << "a sum of per-line roundings";
    EXPECT_TRUE(text.contains(QStringLiteral("MwSt. 7 % auf 187,50: 13,13 EUR"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("MwSt. 19 % auf 36,75: 6,98 EUR"))) << text.toStdString();

    // The invoice list settles the invoice with gross less the printed discount ...
    const db::RowSet liste = db().call(QStringLiteral("zrp_mod_VK_RechnungsUebersicht"),
        { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@StandortID"), 1 },
            { QStringLiteral("@RechnungsdatumVon"), QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0)) },
            { QStringLiteral("@RechnungsdatumBis"), QDateTime(QDate::currentDate().addDays(1), QTime(0, 0)) },
            { QStringLiteral("@GutschriftJN"), 0 }, { QStringLiteral("@VAVon"), 90 }, { QStringLiteral("@VABis"), 150 } });
    ASSERT_EQ(liste.size(), 1);
    EXPECT_EQ(liste.first().decimal(QStringLiteral("Skontobetrag")), dez("244.36") - dez("4.89"));
    // ... and a payment of that amount settles it.
    auto k = kette();
    const V::Zahlungsergebnis z
        = V::VKRechnungBuchen(k, 1, r.nr, r.jahr, dez("239.47"), QDate::currentDate(), QDate::currentDate());
    EXPECT_EQ(z.status, 150);
}

// A supplier invoice prints what is booked, as its overview and payment compute it: a position
// booked at the invoice price 0 adds nothing, whatever the purchase order's price was.
TEST_F(PrintedDocuments, SupplierInvoicePrintsTheBookedPricesOfItsOverview)
{
    const QString lieferant = QStringLiteral("70002");
    const QDateTime heute(QDate::currentDate(), QTime(0, 0));
    // The purchase order as its window saves it: head, both positions and their number in one step.
    const services::frame::WindowSettings fenster = purchasing::frmBestellung::Einstellungen();
    services::frame::RecordRows bestellung(session, db(), fenster, true);
    services::frame::SaveRequest anfrage;
    anfrage.neu = true;
    anfrage.values = { { QStringLiteral("StandortID"), 1 }, { QStringLiteral("LieferantID"), lieferant },
        { QStringLiteral("TourSpeditionID"), wert(QStringLiteral("SELECT MIN(TourSpeditionID) FROM TourSpeditionen")) },
        { QStringLiteral("BestellartID"), 1 }, { QStringLiteral("ZahlungsbedingungID"), 2 },
        { QStringLiteral("ZahlungsartID"), 1 }, { QStringLiteral("Lieferdatum"), heute } };
    const std::pair<const char*, const char*> positionen[] = { { "10030", "1.80" }, { "20030", "0.05" } };
    const char* mengen[] = { "100", "400" };
    for (size_t i = 0; i < std::size(positionen); ++i) {
        services::frame::LineRequest zeile;
        const QString artikel = QString::fromLatin1(positionen[i].first);
        zeile.values = { { QStringLiteral("ArtikelNr"), artikel }, { QStringLiteral("Menge"), dez(mengen[i]).toVariant() },
            { QStringLiteral("Preis"), dez(positionen[i].second).toVariant() }, { QStringLiteral("PreiseinheitID"), 1 },
            { QStringLiteral("PreisProeinheit"), 1 },
            { QStringLiteral("MengeneinheitID"),
                wert(QStringLiteral("SELECT MengeneinheitID FROM Artikelstamm WHERE Mandant = 1 AND ArtikelNr = ?"),
                    { artikel }) },
            { QStringLiteral("ust"), dez("0.19").toVariant() }, { QStringLiteral("Rabatt"), 0 },
            { QStringLiteral("Lieferdatum"), heute }, { QStringLiteral("LagerID"), 1 } };
        anfrage.lines.append(zeile);
    }
    services::frame::SaveHooks hooks;
    hooks.before = [&](db::UnitOfWork&, db::TableCursor& row, bool) { row.setValue(QStringLiteral("DatumBestellung"), heute); };
    hooks.afterLine
        = [](db::UnitOfWork& unit, const QVariantList& kopf, const QVariantList& zeile, const services::frame::LineRequest&) {
              purchasing::modBestellung::PositionGeschrieben(unit, kopf, zeile.value(0).toInt());
          };
    const services::frame::SaveOutcome gespeichert = bestellung.save(anfrage, hooks);
    ASSERT_TRUE(gespeichert.saved()) << gespeichert.description.toStdString() << " " << gespeichert.message;
    const db::RowSet bestellkopf
        = db().query(QStringLiteral("SELECT BestellNr, Bestelljahr, Verarbeitungsstatus FROM Bestellkopf WHERE Mandant = 1"));
    ASSERT_EQ(bestellkopf.size(), 1);
    const db::Row bestellt = bestellkopf.first();
    const services::frame::DocumentKey bestellkey { 1, 1, bestellt.integer(QStringLiteral("BestellNr")),
        qint32(bestellt.integer(QStringLiteral("Bestelljahr"))), lieferant };
    ASSERT_EQ(purchasing::modBestellung::StatusAendern(db(), bestellkey, purchasing::modBestellung::Schritt::Freigeben,
                  qint32(bestellt.integer(QStringLiteral("Verarbeitungsstatus"))))
                  .ergebnis,
        purchasing::modBestellung::Ergebnis::Geaendert);

    // The goods received against the order's positions, onto free bins of the demo warehouse.
    const db::RowSet plaetze
        = db().query(QStringLiteral("SELECT Stellplatz FROM Stellplaetze s WHERE Mandant = 1 AND LagerID = 1 "
                                    "AND NOT EXISTS (SELECT 1 FROM Buchungseinheiten b WHERE b.Mandant = "
                                    "s.Mandant AND b.Stellplatz = s.Stellplatz) ORDER BY Stellplatz"));
    ASSERT_GE(plaetze.size(), 2);
    for (int i = 0; i < 2; ++i) {
        lb::Zugang z;
        z.buchungsartID = 4;
        z.artikelNr = QString::fromLatin1(positionen[i].first);
        z.ort = { 1, 1, 1, 1, plaetze.row(i).text(QStringLiteral("Stellplatz")) };
        z.datumBewegung = z.belegdatum = QDate::currentDate();
        z.mengeneinheitID = qint32(
            wert(QStringLiteral("SELECT MengeneinheitID FROM Artikelstamm WHERE Mandant = 1 AND ArtikelNr = ?"), { z.artikelNr })
                .toLongLong());
        z.mengeProPack = z.menge = z.gesamtgewicht = dez(mengen[i]);
        z.preis = dez(positionen[i].second);
        z.lieferantID = lieferant;
        z.belegNr = bestellkey.nummer;
        z.belegPosition = i + 1;
        z.bestelljahr = bestellkey.jahr;
        QList<qint64> zeilen;
        {
            db::UnitOfWork unit(db());
            zeilen = lb::tmpLagerbuchung(session, unit, z, 1, 0);
            unit.commit();
        }
        lb::Buchungseinheiten(session, db(), { zeilen, lb::Art::Frei, false, false });
    }

    // The supplier's invoice takes both positions; the second is booked at the price 0.
    R::Kopf kopf;
    kopf.mandant = 1;
    kopf.standort = 1;
    kopf.lieferantID = lieferant;
    kopf.rechnungsNrLieferant = QStringLiteral("RE-4711");
    kopf.zahlungsbedingungID = 2;
    kopf.faelligkeit = QDate::currentDate().addDays(14);
    kopf.anwender = session.strAnwender;
    const R::DocumentKey rechnung = R::Uebernehmen(
        db(), kopf, { { bestellkey.nummer, bestellkey.jahr, 1 }, { bestellkey.nummer, bestellkey.jahr, 2 } }, heute);
    ASSERT_TRUE(rechnung.isValid());
    EXPECT_EQ(R::PositionBuchen(db(), rechnung, 1, { dez("100"), dez("1.80"), Decimal(), QString() }, heute, session.strAnwender),
        R::Buchungsergebnis::Gebucht);
    EXPECT_EQ(R::PositionBuchen(db(), rechnung, 2, { dez("400"), Decimal(), Decimal(), QString() }, heute, session.strAnwender),
        R::Buchungsergebnis::Gebucht);

    const R::Betraege soll = R::Rechnungsbetraege(db(), 1, rechnung.nummer, rechnung.jahr);
    ASSERT_EQ(soll.netto, dez("180"));
    ASSERT_EQ(soll.brutto, dez("214.2"));
    const QString text = drucken(QStringLiteral("dbo_zrp_rpt_EK_Rechnung"), { 1, lieferant, 1, rechnung.nummer, rechnung.jahr },
        QStringLiteral("rptEKRechnung"));
    EXPECT_TRUE(text.contains(QStringLiteral("Nettosumme: 180,00 EUR"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Bruttosumme: 214,20 EUR"))) << text.toStdString();
    // 2 % of 214,20 is what the settling amount leaves off.
    EXPECT_TRUE(text.contains(QStringLiteral("Skonto: 4,28 EUR"))) << text.toStdString();
    EXPECT_EQ(soll.brutto - soll.skontobetrag, dez("4.28"));
    EXPECT_FALSE(text.contains(QStringLiteral("200,00"))) << "the order price of the position booked at 0";
}

// A credit note names the invoice it credits, with its date, and prints neither the order's
// invoice texts nor a cash discount: from the overview's credit-note report and from the reprint
// list, which asks for the invoice report.
TEST_F(PrintedDocuments, CreditNoteNamesItsInvoiceAndPrintsNoInvoiceTextsAndNoDiscount)
{
    const Beleg r = rechnung(kGemischt,
        { { QStringLiteral("Rechnungkopftext"), QStringLiteral("Wir danken für Ihren Auftrag und berechnen:") },
            { QStringLiteral("RechnungFusstext"), QStringLiteral("Zahlbar innerhalb von 14 Tagen.") } });
    const QString rechnungstext = rechnungDrucken(r);
    ASSERT_TRUE(rechnungstext.contains(QStringLiteral("Wir danken für Ihren Auftrag"))) << rechnungstext.toStdString();
    ASSERT_TRUE(rechnungstext.contains(QStringLiteral("Zahlbar innerhalb von 14 Tagen."))) << rechnungstext.toStdString();

    auto k = kette();
    const V::Ergebnis g = V::GutschriftAusRechnung(k, 1, r.nr, r.jahr, { { 1, 3, dez("2") } });
    ASSERT_TRUE(g.erledigt()) << g.fehler.toStdString();
    const QString rechnungsdatum
        = datum(wert(QStringLiteral("SELECT DatumAnlage FROM VKRechnungskopf WHERE Mandant = 1 AND RechnungsNr = ? AND "
                                    "RechnungsJahr = ?"),
            { r.nr, r.jahr }));
    for (const QString& bericht : { QStringLiteral("rptVKGutschrift"), QStringLiteral("rptVKRechnung") }) {
        SCOPED_TRACE(bericht.toStdString());
        const QString text = rechnungDrucken({ g.nummer, g.jahr }, bericht);
        EXPECT_TRUE(text.contains(QStringLiteral("Gutschrifts-Nr.: %1-%2").arg(g.jahr).arg(g.nummer))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Zu Rechnungs-Nr.: %1-%2").arg(r.jahr).arg(r.nr))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Rechnungsdatum: ") + rechnungsdatum)) << text.toStdString();
        // 2 x 62,50 at 7 %, as the credit note holds them: each amount, the sums and the VAT line
        // positive, the heading saying what the document is.
        for (const char* betrag : { " 125,00 EUR", "Nettosumme: 125,00 EUR", "Mehrwertsteuer: 8,75 EUR",
                 "Bruttosumme: 133,75 EUR", "MwSt. 7 % auf 125,00: 8,75 EUR" })
            EXPECT_TRUE(text.contains(QString::fromLatin1(betrag))) << betrag << "\n" << text.toStdString();
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("-\\d{1,3}(\\.\\d{3})*,\\d\\d"))))
            << "an amount with the minus sign\n"
            << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Skonto"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Wir danken"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Zahlbar innerhalb"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Zahlungsbedingung"))) << text.toStdString();
    }
    // the credit note's rows keep their amounts as the overview and the payment read them
    EXPECT_EQ(db::values::decimal(wert(QStringLiteral("SELECT SUM(Menge * Preis) FROM VKRechnungsposition WHERE Mandant = 1 "
                                                      "AND RechnungsNr = ? AND RechnungsJahr = ?"),
                  { g.nummer, g.jahr })),
        dez("125"));
}

// The dunning letter states the invoice with its date, its gross amount, what has been paid,
// what is open and the fee of the level.
TEST_F(PrintedDocuments, DunningLetterStatesTheInvoiceAndItsFigures)
{
    const Beleg r = rechnung(kGemischt);
    auto k = kette();
    ASSERT_EQ(V::VKRechnungBuchen(k, 1, r.nr, r.jahr, dez("100"), QDate::currentDate(), QDate::currentDate()).status, 125);
    ASSERT_TRUE(sales::modMahnwesen::MahnungErstellen(db(), session, { 1, 1, 2, r.nr, r.jahr }).erledigt());

    const QString text
        = drucken(QStringLiteral("dbo_zrp_rpt_VK_Mahnungen"), { 1, 1, r.nr, r.jahr, 2 }, QStringLiteral("rptVKMahnung"));
    const QString rechnungsdatum
        = datum(wert(QStringLiteral("SELECT DatumAnlage FROM VKRechnungskopf WHERE Mandant = 1 AND RechnungsNr = ? AND "
                                    "RechnungsJahr = ?"),
            { r.nr, r.jahr }));
    EXPECT_TRUE(text.contains(QStringLiteral("Leider konnten wir noch keinen Zahlungseingang feststellen.")))
        << text.toStdString();
    for (const QString& zeile : QStringList { QStringLiteral("Rechnung: %1-%2").arg(r.jahr).arg(r.nr),
             QStringLiteral("Rechnungsdatum: ") + rechnungsdatum, QStringLiteral("Rechnungsbetrag: 244,36 EUR"),
             QStringLiteral("Bereits bezahlt: 100,00 EUR"), QStringLiteral("Offener Betrag: 144,36 EUR"),
             QStringLiteral("Mahngebühr: 5,00 EUR") })
        EXPECT_TRUE(text.contains(zeile)) << zeile.toStdString() << "\n" << text.toStdString();
}

// The delivery note of Aceton (1 canister), Glasreiniger (3 bottles) and Zitronensäure (3 sacks):
// its delivered quantity is added up per unit, not sacks and bottles together, and its net weight
// is what the goods weigh without their containers (7,90 + 3 x 1,00 + 3 x 25,00 = 85,90 kg), less
// than their gross weight (8,50 + 3 x 1,10 + 3 x 25,00 = 86,80 kg).
TEST_F(PrintedDocuments, DeliveryNoteAddsQuantitiesPerUnitAndStatesTheNetWeight)
{
    rechnung(kGemischt);
    const V::Druck* lieferschein = nullptr;
    for (const V::Druck& d : kettendrucke)
        if (d.bericht == u"rptLieferschein")
            lieferschein = &d;
    ASSERT_NE(lieferschein, nullptr);
    const QString text = drucken(lieferschein->befehl, lieferschein->werte, lieferschein->bericht);
    EXPECT_TRUE(text.contains(QStringLiteral("Nettogewicht in Kg: 85,90"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Gesamtliefermenge: 4,00 St"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("3,00 Sack"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("7,00"))) << "sacks and bottles added together\n" << text.toStdString();
    // each position's gross and net weight
    for (const char* gewichte : { "8,50 kg 7,90 kg", "3,30 kg 3,00 kg", "75,00 kg 75,00 kg" })
        EXPECT_TRUE(text.contains(QLatin1String(gewichte))) << gewichte << "\n" << text.toStdString();
}

// The dunning letter is a letter of the client company as the invoice is: its foot names the
// company's bank, and it addresses the customer as the invoice does, the addition to the name
// ("Labor") on a line of its own, not run into the name ("Alpen Labor KG Labor").
TEST_F(PrintedDocuments, DunningLetterAddressesTheCustomerAsTheInvoiceAndNamesTheBank)
{
    kunde = qint32(
        wert(QStringLiteral("SELECT KundenID FROM Kunden WHERE Mandant = 1 AND Name1 = ?"), { QStringLiteral("Alpen Labor KG") })
            .toLongLong());
    ASSERT_NE(kunde, 0);
    const Beleg r = rechnung(kGemischt);
    const QString rechnungstext = rechnungDrucken(r);
    ASSERT_TRUE(sales::modMahnwesen::MahnungErstellen(db(), session, { 1, 1, 1, r.nr, r.jahr }).erledigt());
    const QString text
        = drucken(QStringLiteral("dbo_zrp_rpt_VK_Mahnungen"), { 1, 1, r.nr, r.jahr, 1 }, QStringLiteral("rptVKMahnung"));
    for (const QString& steht : { QStringLiteral("Commerzbank Hamburg"), QStringLiteral("BIC COBADEHHXXX"),
             QStringLiteral("IBAN DE"), QStringLiteral("USt-IdNr. DE812345674") }) {
        EXPECT_TRUE(rechnungstext.contains(steht)) << steht.toStdString() << "\n" << rechnungstext.toStdString();
        EXPECT_TRUE(text.contains(steht)) << steht.toStdString() << "\n" << text.toStdString();
    }
    for (const QString& beleg : { rechnungstext, text }) {
        EXPECT_FALSE(beleg.contains(QStringLiteral("Alpen Labor KG Labor"))) << beleg.toStdString();
        // the name's line (beside it what stands at the right), then the addition and the street
        EXPECT_TRUE(beleg.contains(QRegularExpression(QStringLiteral("Alpen Labor KG[^\\n]*\\n ?Labor\\n ?Marienplatz 8\\n"))))
            << beleg.toStdString();
    }
}

// Every document of an order carries the whole sender line, its town included.
TEST_F(PrintedDocuments, SenderLineKeepsItsTownOnEveryDocument)
{
    const Beleg r = rechnung(kGemischt);
    ASSERT_TRUE(sales::modMahnwesen::MahnungErstellen(db(), session, { 1, 1, 1, r.nr, r.jahr }).erledigt());
    const QString absender = QStringLiteral("Tarvik Demo Handel GmbH Hafenstraße 12 20457 Hamburg");
    QList<V::Druck> drucke = kettendrucke;
    drucke.append({ QStringLiteral("dbo_zrp_rpt_VK_Mahnungen"), { 1, 1, r.nr, r.jahr, 1 }, QStringLiteral("rptVKMahnung") });
    const QVariantList auftrag = { 1, kunde, 1,
        wert(QStringLiteral("SELECT AuftragsNr FROM VKRechnungskopf WHERE Mandant = 1 AND "
                            "RechnungsNr = ? AND RechnungsJahr = ?"),
            { r.nr, r.jahr }),
        r.jahr };
    drucke.append({ QStringLiteral("dbo_zrp_rpt_VK_Auftrag"), auftrag, QStringLiteral("rptAuftrag") });
    QStringList berichte;
    for (const V::Druck& d : drucke) {
        SCOPED_TRACE(d.bericht.toStdString());
        berichte << d.bericht;
        const QString text = drucken(d.befehl, d.werte, d.bericht);
        EXPECT_TRUE(text.contains(absender)) << text.toStdString();
    }
    for (const char* bericht : { "rptPackschein", "rptLieferschein", "rptVKRechnung", "rptVKMahnung", "rptAuftrag" })
        EXPECT_TRUE(berichte.contains(QLatin1String(bericht))) << bericht;
}

// The captions of the sales chain's documents and the order confirmation are printed whole: no
// word of a label is cut at the edge of its box or broken into two lines, in the layout the
// printer is given and in the text of the PDF ("Liefermenge", "Zahlungsbedingung:").
TEST_F(PrintedDocuments, CaptionsAreNeverCutWithinAWord)
{
    const Beleg r = rechnung(kGemischt);
    QList<V::Druck> drucke = kettendrucke;
    const QVariantList auftrag = { 1, kunde, 1,
        wert(QStringLiteral("SELECT AuftragsNr FROM VKRechnungskopf WHERE Mandant = 1 AND "
                            "RechnungsNr = ? AND RechnungsJahr = ?"),
            { r.nr, r.jahr }),
        r.jahr };
    drucke.append({ QStringLiteral("dbo_zrp_rpt_VK_Auftrag"), auftrag, QStringLiteral("rptAuftrag") });
    const auto woerter = [](const QString& text) { return text.simplified().split(u' ', Qt::SkipEmptyParts); };
    QStringList berichte;
    for (const V::Druck& d : drucke) {
        SCOPED_TRACE(d.bericht.toStdString());
        berichte << d.bericht;
        const QString text = drucken(d.befehl, d.werte, d.bericht);
        ASSERT_EQ(gedruckt.size(), 1);
        int beschriftungen = 0;
        for (const engine::Page& seite : gedruckt.first().pages) {
            for (const engine::Item& item : seite.items) {
                if (item.kind != engine::ItemKind::Text || !item.control.startsWith(QLatin1String("lbl")) || item.text.isEmpty())
                    continue;
                ++beschriftungen;
                // what is drawn is every word of the caption, each whole
                EXPECT_EQ(woerter(item.lines.join(u' ')), woerter(item.text)) << item.control.toStdString();
                for (const QString& wort : woerter(item.text))
                    EXPECT_TRUE(text.contains(wort)) << item.control.toStdString() << ": " << wort.toStdString();
            }
        }
        EXPECT_GT(beschriftungen, 0);
    }
    for (const char* bericht : { "rptLieferschein", "rptVKRechnung", "rptAuftrag" })
        EXPECT_TRUE(berichte.contains(QLatin1String(bericht))) << bericht;
}

// A head text of 20,000 characters flows over the pages of the document, and so does a foot text
// of that length: the page count grows, nothing is refused, the whole texts print and the
// positions follow the head text.
TEST_F(PrintedDocuments, HeadAndFootTextsOfAnyLengthPrintOverMorePages)
{
    QString lang;
    for (int i = 1; lang.size() < 20000; ++i)
        lang += QStringLiteral("Absatz %1 der Lieferbedingungen mit allen Einzelheiten zu Gefahrgut und Verpackung. ").arg(i);
    lang.truncate(20000 - 13);
    const QString kopf = lang + QStringLiteral(" Kopftextende");
    const QString fuss = lang + QStringLiteral(" Fusstextende");
    ASSERT_EQ(kopf.size(), 20000);
    QHash<QString, QString> texte;
    for (const char* spalte : { "Auftragskopftext", "Packscheinkopftext", "Lieferscheinkopftext", "Rechnungkopftext" })
        texte.insert(QLatin1String(spalte), kopf);
    for (const char* spalte : { "AuftragsFusstext", "PackscheinFusstext", "LieferscheinFusstext", "RechnungFusstext" })
        texte.insert(QLatin1String(spalte), fuss);

    // Each document of an order (the chain's packing slip, delivery note and invoice, and the
    // order confirmation) and its number of pages, without and with the long texts.
    const auto belege = [this](const QHash<QString, QString>& t) {
        kettendrucke.clear();
        const Beleg r = rechnung(kGemischt, t);
        QList<V::Druck> drucke = kettendrucke;
        drucke.append({ QStringLiteral("dbo_zrp_rpt_VK_Auftrag"),
            { 1, kunde, 1,
                wert(QStringLiteral("SELECT AuftragsNr FROM VKRechnungskopf WHERE Mandant = 1 AND RechnungsNr = ? AND "
                                    "RechnungsJahr = ?"),
                    { r.nr, r.jahr }),
                r.jahr },
            QStringLiteral("rptAuftrag") });
        return drucke;
    };
    QHash<QString, int> seitenKurz;
    for (const V::Druck& d : belege({}))
        drucken(d.befehl, d.werte, d.bericht, &seitenKurz[d.bericht]);
    const QList<V::Druck> drucke = belege(texte);
    QStringList berichte;
    for (const V::Druck& d : drucke) {
        SCOPED_TRACE(d.bericht.toStdString());
        berichte << d.bericht;
        int seiten = 0;
        const QString text = drucken(d.befehl, d.werte, d.bericht, &seiten);
        EXPECT_EQ(dialogs.messages(), QStringList()) << "no refusal";
        EXPECT_GE(seiten, seitenKurz.value(d.bericht) + 4) << "20,000 characters twice fill several pages";
        EXPECT_TRUE(text.contains(QStringLiteral("Absatz 1 der Lieferbedingungen"))) << text.left(3000).toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Kopftextende"))) << "the whole head text";
        EXPECT_TRUE(text.contains(QStringLiteral("Fusstextende"))) << "the whole foot text";
        EXPECT_LT(text.indexOf(QStringLiteral("Kopftextende")), text.lastIndexOf(QStringLiteral("Zitronensäure")))
            << "the positions follow the head text";
        EXPECT_TRUE(text.contains(QStringLiteral("Hafenstraße 12 20457 Hamburg")));
    }
    berichte.sort();
    EXPECT_EQ(berichte,
        QStringList({ QStringLiteral("rptAuftrag"), QStringLiteral("rptLieferschein"), QStringLiteral("rptPackschein"),
            QStringLiteral("rptVKRechnung") }));
}

// The seller's VAT identification and tax number, its bank account, the delivery note with its
// date and the day the amount is due: what the invoice of the demo client company states.
TEST_F(PrintedDocuments, InvoiceStatesWhatAGermanInvoiceMust)
{
    const Beleg r = rechnung(kGemischt);
    const QString text = rechnungDrucken(r);
    const db::RowSet kopf = db().query(QStringLiteral("SELECT r.DatumAnlage, r.LieferscheinNr, r.LieferscheinJahr, "
                                                      "l.DatumAnlage AS Lieferdatum FROM VKRechnungskopf r "
                                                      "JOIN Lieferscheinkopf l ON l.Mandant = r.Mandant "
                                                      "AND l.LieferscheinNr = r.LieferscheinNr AND l.LieferscheinJahr = "
                                                      "r.LieferscheinJahr WHERE r.Mandant = 1 AND r.RechnungsNr = ? "
                                                      "AND r.RechnungsJahr = ?"),
        { r.nr, r.jahr });
    ASSERT_EQ(kopf.size(), 1);
    const db::Row k = kopf.first();
    // Due as the invoice overview and the payment dialog show it: the invoice date plus the net
    // days of the customer's payment terms.
    const db::RowSet bedingung = db().query(QStringLiteral("SELECT z.Nettotage, z.Skontotage FROM Kunden k JOIN "
                                                           "Zahlungsbedingungen z ON z.Mandant = k.Mandant AND "
                                                           "z.ZahlungsbedingungID = k.ZahlungsbedingungID WHERE k.Mandant = 1 "
                                                           "AND k.KundenID = ?"),
        { kunde });
    ASSERT_EQ(bedingung.size(), 1);
    const QString faellig = services::document::Faelligkeit(k.date(QStringLiteral("DatumAnlage")).date(),
        bedingung.first().value(QStringLiteral("Nettotage")), bedingung.first().value(QStringLiteral("Skontotage")))
                                .toString(QStringLiteral("dd.MM.yyyy"));
    for (const QString& soll : QStringList { QStringLiteral("USt-IdNr. DE812345674"), QStringLiteral("Steuer-Nr. 22/123/45678"),
             QStringLiteral("Commerzbank Hamburg"), QStringLiteral("BIC COBADEHHXXX"), QStringLiteral("IBAN DE"),
             QStringLiteral("Lieferschein-Nr.: %1-%2")
                 .arg(k.integer(QStringLiteral("LieferscheinJahr")))
                 .arg(k.integer(QStringLiteral("LieferscheinNr"))),
             QStringLiteral("Lieferdatum: ") + datum(k.value(QStringLiteral("Lieferdatum"))),
             QStringLiteral("Zahlbar bis: ") + faellig })
        EXPECT_TRUE(text.contains(soll)) << soll.toStdString() << "\n" << text.toStdString();

    // A credit note bills no delivery and falls due for nothing.
    auto kk = kette();
    const V::Ergebnis g = V::GutschriftAusRechnung(kk, 1, r.nr, r.jahr, { { 1, 3, dez("1") } });
    ASSERT_TRUE(g.erledigt()) << g.fehler.toStdString();
    const QString gutschrift = rechnungDrucken({ g.nummer, g.jahr }, QStringLiteral("rptVKGutschrift"));
    EXPECT_TRUE(gutschrift.contains(QStringLiteral("USt-IdNr. DE812345674"))) << gutschrift.toStdString();
    EXPECT_FALSE(gutschrift.contains(QStringLiteral("Zahlbar bis"))) << gutschrift.toStdString();
}

// The valuation list of a stocktaking prints each line's value (quantity at the valuation price)
// and the value of the whole stock counted.
TEST_F(PrintedDocuments, ValuationListShowsEachLinesValueAndTheTotal)
{
    namespace I = warehouse::modInventur;
    const I::Auswahl auswahl { 1, 1, 0, 0 };
    QList<qint64> einheiten;
    for (const I::Einheit& e : I::BestandErfassen(session, db(), auswahl))
        einheiten.append(e.buchungsID);
    ASSERT_GE(einheiten.size(), 2) << "the demo's stock";
    const qint64 inventur = I::Starten(session, db(), auswahl, QStringLiteral("Jahresinventur"), einheiten);

    // The stock units themselves: quantity and price per price unit.
    const db::RowSet units = db().query(QStringLiteral("SELECT b.Menge, b.Preis, b.Preiseinheit FROM Inventurpositionen ip "
                                                       "JOIN Buchungseinheiten b ON b.Mandant = ip.Mandant AND b.BuchungsID = "
                                                       "ip.BuchungsID WHERE ip.Mandant = 1 AND ip.InventurID = ?"),
        { inventur });
    ASSERT_EQ(units.size(), einheiten.size());
    Decimal summe;
    QStringList werte;
    for (const db::Row u : units) {
        const Decimal einheit = u.isNull(QStringLiteral("Preiseinheit")) || u.decimal(QStringLiteral("Preiseinheit")) <= Decimal()
            ? Decimal(1)
            : u.decimal(QStringLiteral("Preiseinheit"));
        const Decimal wert = (u.decimal(QStringLiteral("Menge")) * u.decimal(QStringLiteral("Preis")))
                                 .divided(einheit, 2, Rounding::HalfAwayFromZero);
        summe += wert;
        werte << engine::formatValue(wert.toVariant(), QStringLiteral("#.##0,00"));
    }
    ASSERT_GT(summe, Decimal());
    for (const QString& bericht : { QStringLiteral("rptLGInventurBewertung"), QStringLiteral("rptLGInventurBewertungDetail") }) {
        SCOPED_TRACE(bericht.toStdString());
        const QString befehl = bericht == u"rptLGInventurBewertung" ? QStringLiteral("dbo_zrp_rpt_LG_InventurBewertung")
                                                                    : QStringLiteral("dbo_zrp_rpt_LG_InventurBewertungDetail");
        const QString text = drucken(befehl, { 1, inventur }, bericht);
        EXPECT_TRUE(text.contains(QStringLiteral("Wert"))) << text.toStdString();
        for (const QString& w : werte)
            EXPECT_TRUE(text.contains(w + QStringLiteral(" EUR"))) << w.toStdString() << "\n" << text.toStdString();
        const QString gesamt = QStringLiteral("Gesamtwert: ") + engine::formatValue(summe.toVariant(), QStringLiteral("#.##0,00"))
            + QStringLiteral(" EUR");
        EXPECT_TRUE(text.contains(gesamt)) << gesamt.toStdString() << "\n" << text.toStdString();
    }
}

// On a computer without a printer the invoice list's print writes the invoice as a PDF file into
// the "PDF" folder of the person's documents and says where; its preview needs no printer; a
// second print never replaces the first file.
TEST_F(PrintedDocuments, WithoutAPrinterTheInvoiceListWritesAPdfAndSaysWhere)
{
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    const Beleg r = rechnung(kGemischt);
    session.objConnection = database.shared();

    tarvik::test::ScriptedSearch search;
    sales::frmVKRechnungUebersicht w(false, session, dialogs, search, [](QWidget&, const QString&) { return true; });
    w.setBerichtsbefehle(std::make_unique<ReportCommands>(database.shared()));
    int druckversuche = 0;
    w.druckEinrichten = [&druckversuche](PrintContext& c) {
        c.drucken = [&druckversuche](const engine::Document&, const engine::PrintOptions&) {
            ++druckversuche;
            return engine::PrintOutcome::NoPrinter;
        };
    };
    w.Aufruf();
    auto* lv = w.control<ui::ListView>(QStringLiteral("lvRechnungen"));
    int zeile = -1;
    for (int i = 0; i < lv->rowCount(); ++i)
        if (lv->text(i, 0) == QString::number(r.nr))
            zeile = i;
    ASSERT_GE(zeile, 0);

    const QString ordner = home.filePath(QStringLiteral("Documents/PDF"));
    const QString meldung = services::modLogbuch::Meldung(session, db(), 1010);
    QStringList pdfs;
    for (int mal = 0; mal < 2; ++mal) {
        dialogs.clear();
        lv->setSelectedRow(zeile);
        w.Ausfuehren(QStringLiteral("2"));
        const QStringList dateien = QDir(ordner).entryList({ QStringLiteral("Rechnung_*.pdf") }, QDir::Files, QDir::Name);
        ASSERT_EQ(dateien.size(), mal + 1) << dialogs.lastText().toStdString();
        const QString neu = [&] {
            for (const QString& d : dateien)
                if (!pdfs.contains(d))
                    return d;
            return QString();
        }();
        pdfs << neu;
        const QString pfad = QDir(ordner).filePath(neu);
        EXPECT_EQ(dialogs.messages(), QStringList { meldung + u'\n' + QDir::toNativeSeparators(pfad) });
        const QString text = pdfText(pfad);
        EXPECT_TRUE(text.contains(QStringLiteral("Rechnungs-Nr.: %1-%2").arg(r.jahr).arg(r.nr))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Bruttosumme: 244,36 EUR"))) << text.toStdString();
    }
    EXPECT_EQ(druckversuche, 2);

    // The preview shows the invoice without a printer and without a message.
    const auto vorschauen = [] {
        QList<engine::ReportPreview*> out;
        for (QWidget* fenster : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<engine::ReportPreview*>(fenster); p && p->isVisible())
                out.append(p);
        return out;
    };
    const QList<engine::ReportPreview*> vorher = vorschauen();
    dialogs.clear();
    lv->setSelectedRow(zeile);
    w.Ausfuehren(QStringLiteral("1"));
    EXPECT_EQ(dialogs.messages(), QStringList());
    engine::ReportPreview* vorschau = nullptr;
    for (engine::ReportPreview* p : vorschauen())
        if (!vorher.contains(p))
            vorschau = p;
    ASSERT_NE(vorschau, nullptr);
    const QStringList texte = vorschau->document().pages.front().texts();
    EXPECT_TRUE(texte.contains(QStringLiteral("Rechnungs-Nr.: %1-%2").arg(r.jahr).arg(r.nr))) << texte.join(u'|').toStdString();
    EXPECT_EQ(druckversuche, 2);
    // Its print button, without a printer, writes the PDF as well.
    dialogs.clear();
    vorschau->print();
    EXPECT_EQ(druckversuche, 3);
    EXPECT_EQ(QDir(ordner).entryList({ QStringLiteral("Rechnung_*.pdf") }, QDir::Files).size(), 3);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().startsWith(meldung + u'\n' + QDir::toNativeSeparators(ordner)))
        << dialogs.lastText().toStdString();
    vorschau->close();

    qputenv("HOME", oldHome);
    if (oldConfig.isEmpty())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}

// The lists of the warehouse and the bill of materials print every
// caption and every value whole on the demo data with its long names: every line of a text is
// drawn ("Packmittel (Brutto)" and "Packmittel (Netto)", not "Packmittel" twice; the article's
// "Aceton technisch 99,5 %, Kunststoffkanister 10 l", not its first line), no word is broken,
// and the PDF holds every line drawn.
TEST_F(PrintedDocuments, EveryCaptionAndValuePrintsWhole)
{
    namespace I = warehouse::modInventur;
    // A stocktaking of the demo warehouse; Aceton counted one canister less, so that the
    // correction lists show it.
    const I::Auswahl auswahl { 1, 1, 0, 0 };
    QList<qint64> einheiten;
    for (const I::Einheit& e : I::BestandErfassen(session, db(), auswahl))
        einheiten.append(e.buchungsID);
    ASSERT_FALSE(einheiten.isEmpty()) << "the demo's stock";
    const qint64 inventur = I::Starten(session, db(), auswahl, QStringLiteral("Jahresinventur"), einheiten);
    const db::RowSet aceton = db().query(QStringLiteral("SELECT InventurPosition, LagerMenge FROM Inventurpositionen WHERE "
                                                        "Mandant = 1 AND InventurID = ? AND ArtikelNr = '10010' ORDER BY "
                                                        "InventurPosition"),
        { inventur });
    ASSERT_FALSE(aceton.isEmpty());
    const I::Zaehlung zaehlung { aceton.first().integer(QStringLiteral("InventurPosition")),
        aceton.first().decimal(QStringLiteral("LagerMenge")) - Decimal(1) };
    I::ZaehlungenSpeichern(session, db(), inventur, { zaehlung });
    ASSERT_EQ(I::Korrigieren(session, db(), inventur, { zaehlung }), 1);

    // The demo's transport log (of its delivered order) and its bill of materials.
    const QVariant transport = wert(QStringLiteral("SELECT MIN(TransportID) FROM Transportprotokoll WHERE Mandant = 1"));
    ASSERT_FALSE(db::values::isNull(transport)) << "the demo's delivery posted a transport log";
    const db::RowSet stueckliste
        = db().query(QStringLiteral("SELECT StuecklistenNr, Version, Variante FROM Stuecklistenkopf WHERE Mandant = 1"));
    ASSERT_FALSE(stueckliste.isEmpty());
    const db::Row sl = stueckliste.first();
    const QDateTime von(QDate::currentDate().addDays(-7), QTime(0, 0));
    const QDateTime bis(QDate::currentDate().addDays(30), QTime(0, 0));

    const QString artikeltext = QStringLiteral("Aceton technisch 99,5 %, Kunststoffkanister 10 l");
    const QString lager = QStringLiteral("Regallager Hafen");
    const QStringList inventurtexte = { artikeltext, lager };
    struct Liste {
        const char* bericht;
        const char* befehl;
        QVariantList werte;
        bool zweiterPfad; // the disposition lists and the bill of materials
        QStringList ganz; // texts that must stand whole, each as the text of a control
    };
    const QList<Liste> listen = {
        { "rptLGInventurZaehlliste", "dbo_zrp_rpt_LG_Inventur", { 1, inventur }, false, inventurtexte },
        { "rptLGInventurZaehllisteDetail", "dbo_zrp_rpt_LG_InventurDetail", { 1, inventur }, false, inventurtexte },
        { "rptLGInventurKorrektur", "dbo_zrp_rpt_LG_InventurKorrektur", { 1, inventur }, false, inventurtexte },
        { "rptLGInventurKorrekturDetail", "dbo_zrp_rpt_LG_InventurKorrekturDetail", { 1, inventur }, false, inventurtexte },
        { "rptLGInventurBewertung", "dbo_zrp_rpt_LG_InventurBewertung", { 1, inventur }, false, inventurtexte },
        { "rptLGInventurBewertungDetail", "dbo_zrp_rpt_LG_InventurBewertungDetail", { 1, inventur }, false, inventurtexte },
        { "rptLGTransportprotokoll", "dbo_zrp_rpt_LG_LagerTransportprotokoll", { 1, transport, 1, 1 }, false,
            { QStringLiteral("Dieses Transportprotokoll wurde erstellt von:"), lager } },
        { "rptLGDispolisteGesamt", "dbo_zrp_rpt_LG_DispolisteGesamt", { 1, 1, 0, von, bis }, true,
            { QStringLiteral("Packmittel (Brutto)"), QStringLiteral("Packmittel (Netto)"),
                QStringLiteral("Mengen im Lieferzeitraum"), QStringLiteral("Menge pro Packmittel"),
                QStringLiteral("Gesamt (Netto)"), QStringLiteral("Gesamt (Mengen und Gewicht)") } },
        { "rptStueckliste", "dbo_zrp_rpt_Stueckliste",
            { 1, sl.value(QStringLiteral("StuecklistenNr")), sl.value(QStringLiteral("Version")),
                sl.value(QStringLiteral("Variante")) },
            true, { QStringLiteral("Bemerkungen zum Rohstoff") } },
    };
    const auto woerter = [](const QString& text) { return text.simplified().split(u' ', Qt::SkipEmptyParts); };
    for (const Liste& l : listen) {
        const QString bericht = QString::fromLatin1(l.bericht);
        SCOPED_TRACE(l.bericht);
        gedruckt.clear();
        dialogs.clear();
        const db::RowSet& zeilen = befehle.run(QString::fromLatin1(l.befehl), l.werte);
        ASSERT_FALSE(zeilen.isEmpty());
        const DruckErgebnis e = l.zweiterPfad ? modDrucken2::Drucken(ctx, bericht, zeilen, false, false)
                                              : modDrucken::Drucken(ctx, bericht, zeilen, false, false);
        ASSERT_TRUE(e.fehlerfrei) << dialogs.lastText().toStdString();
        ASSERT_EQ(gedruckt.size(), 1);
        const engine::Document& dokument = gedruckt.first();
        const QString pfad = ausgabe.filePath(bericht + QStringLiteral(".pdf"));
        engine::writePdf(dokument, pfad, {});
        const QString pdf = pdfText(pfad);

        QStringList gefunden;
        for (const engine::Page& seite : dokument.pages) {
            for (const engine::Item& item : seite.items) {
                if (item.kind != engine::ItemKind::Text || item.text.trimmed().isEmpty())
                    continue;
                // every line of the text drawn, each word whole ...
                EXPECT_EQ(woerter(item.lines.join(u' ')), woerter(item.text))
                    << item.control.toStdString() << ": " << item.lines.join(u'|').toStdString();
                // ... and in the PDF
                for (const QString& zeile : item.lines)
                    EXPECT_TRUE(pdf.contains(einzeilig(zeile).trimmed()))
                        << item.control.toStdString() << ": " << zeile.toStdString();
                if (l.ganz.contains(item.text.simplified()))
                    gefunden << item.text.simplified();
            }
        }
        for (const QString& text : l.ganz)
            EXPECT_TRUE(gefunden.contains(text)) << text.toStdString() << "\n" << pdf.toStdString();
    }
}
