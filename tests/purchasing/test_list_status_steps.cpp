// The list windows' steps that are nothing but the status, through zrp_VerarbeitungsstatusSetzen
// as another program calls it, on the demo company: a sales invoice printed with the delivery
// note, packing slip and order behind it, a commission settled, a supplier invoice printed and
// closed with its positions and what it reaches of its order. Each is made from the status its
// window requires, and only from there (message 1411 otherwise, nothing written). Both engines.
#include "db/Refusal.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "purchasing/rechnung/modEKRechnung.h"
#include "services/modVerarbeitungsstatus.h"
#include "support/DemoFixture.h"
#include "warehouse/engine/modEinkauf.h"

#include <gtest/gtest.h>

namespace tarvik::test {
namespace {

namespace vs = services::modVerarbeitungsstatus;
using services::frame::DocumentKey;

// One call of the procedure: the document (position 0: the head, or all its positions), the
// status asked for, and what the rows read afterwards (refused: they read as before).
struct Aufruf {
    const char* was;
    const char* tabelle;
    qint64 nr;
    qint32 jahr;
    qint32 position;
    qint32 status;
    bool gemacht; // false: refused with message 1411
    QList<qint64> danach; // the statuses of the rows the call names, by number
};

class ListStatusSteps : public DemoTest {
protected:
    QList<qint64> stati(const Aufruf& a)
    {
        // the key columns as the subsystems register them
        QString nr, jahr, position;
        const QString name = QLatin1String(a.tabelle);
        if (name.startsWith(QLatin1String("VKRechnung")) || name.startsWith(QLatin1String("EKRechnung"))) {
            nr = QStringLiteral("RechnungsNr");
            jahr = QStringLiteral("RechnungsJahr");
            position = QStringLiteral("Rechnungsposition");
        } else if (name.startsWith(QLatin1String("Lieferschein"))) {
            nr = QStringLiteral("LieferscheinNr");
            jahr = QStringLiteral("LieferscheinJahr");
            position = QStringLiteral("Lieferscheinposition");
        } else if (name.startsWith(QLatin1String("Packschein"))) {
            nr = QStringLiteral("PackscheinNr");
            jahr = QStringLiteral("PackscheinJahr");
            position = QStringLiteral("Packscheinposition");
        } else if (name.startsWith(QLatin1String("Bestell"))) {
            nr = QStringLiteral("BestellNr");
            jahr = QStringLiteral("Bestelljahr");
            position = QStringLiteral("Bestellposition");
        } else {
            nr = QStringLiteral("AuftragsNr");
            jahr = QStringLiteral("AuftragsJahr");
            position = name == QLatin1String("Auftragsposition") ? QStringLiteral("Auftragsposition") : QString();
        }
        const bool positionen = name.endsWith(QLatin1String("position"));
        QString sql = QStringLiteral("SELECT Verarbeitungsstatus FROM ") + name + QStringLiteral(" WHERE Mandant = 1 AND ") + nr
            + QStringLiteral(" = ? AND ") + jahr + QStringLiteral(" = ?");
        QVariantList p { a.nr, a.jahr };
        if (positionen && a.position != 0) {
            sql += QStringLiteral(" AND ") + position + QStringLiteral(" = ?");
            p << a.position;
        }
        if (positionen)
            sql += QStringLiteral(" ORDER BY ") + position;
        QList<qint64> l;
        for (const db::Row r : db().query(sql, p))
            l.append(r.integer(QStringLiteral("Verarbeitungsstatus")));
        return l;
    }

    void pruefen(const QList<Aufruf>& aufrufe)
    {
        for (const Aufruf& a : aufrufe) {
            SCOPED_TRACE(a.was);
            const QList<qint64> vorher = stati(a);
            ASSERT_FALSE(vorher.isEmpty());
            try {
                vs::VerarbeitungsstatusSetzen(session, db(), QLatin1String(a.tabelle), a.nr, a.jahr, a.position, a.status);
                EXPECT_TRUE(a.gemacht) << "accepted";
            } catch (const db::Refusal& e) {
                EXPECT_FALSE(a.gemacht) << "refused";
                EXPECT_EQ(e.meldung(), vs::kMeldungKeinSchritt);
            }
            EXPECT_EQ(stati(a), a.gemacht ? a.danach : vorher);
        }
    }
};

TEST_F(ListStatusSteps, TheInvoiceOverviewPrintsAndTheCommissionOverviewSettles)
{
    // The demo's sale: order, packing slip, delivery note and invoice at 90 (invoiced).
    const db::RowSet verkaeufe = db().query(QStringLiteral(
        "SELECT k.AuftragsNr, k.AuftragsJahr, p.PackscheinNr, p.PackscheinJahr, l.LieferscheinNr, l.LieferscheinJahr, "
        "r.RechnungsNr, r.RechnungsJahr FROM Auftragskopf k JOIN Packscheinkopf p ON "
        "p.Mandant = k.Mandant AND p.AuftragsNr = k.AuftragsNr AND p.AuftragsJahr = k.AuftragsJahr JOIN Lieferscheinkopf l "
        "ON l.Mandant = p.Mandant AND l.PackscheinNr = p.PackscheinNr AND l.PackscheinJahr = p.PackscheinJahr JOIN "
        "VKRechnungskopf r ON r.Mandant = k.Mandant AND r.AuftragsNr = k.AuftragsNr AND r.AuftragsJahr = k.AuftragsJahr "
        "WHERE k.Mandant = 1"));
    ASSERT_EQ(verkaeufe.size(), 1) << "the demo's sale";
    const db::Row v = verkaeufe.first();
    const auto zahl = [&v](int i) { return db::values::integer(v.value(i)); };
    const qint64 auftrag = zahl(0), packschein = zahl(2), lieferschein = zahl(4), rechnung = zahl(6);
    const qint32 aJahr = qint32(zahl(1)), pJahr = qint32(zahl(3)), lJahr = qint32(zahl(5)), rJahr = qint32(zahl(7));
    // the commission the run computed for the order at invoicing (10)
    ASSERT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM AussendienstProvisionen WHERE Mandant = 1 AND AuftragsNr = ? AND "
                                  "AuftragsJahr = ? AND Verarbeitungsstatus = 10"),
                  { auftrag, aJahr })
                  .toInt(),
        1);

    pruefen({
        { "an invoice is not paid by its status", "VKRechnungskopf", rechnung, rJahr, 0, 150, false, {} },
        { "nor part-paid", "VKRechnungskopf", rechnung, rJahr, 0, 125, false, {} },
        { "a commission is not computed twice", "AussendienstProvisionen", auftrag, aJahr, 0, 30, false, {} },
        // printing from the overview: 90 to 100 on the eight tables, in the window's order
        { "invoice head printed", "VKRechnungskopf", rechnung, rJahr, 0, 100, true, { 100 } },
        { "its positions", "VKRechnungsposition", rechnung, rJahr, 0, 100, true, { 100 } },
        { "the delivery note", "Lieferscheinkopf", lieferschein, lJahr, 0, 100, true, { 100 } },
        { "its positions", "Lieferscheinposition", lieferschein, lJahr, 0, 100, true, { 100 } },
        { "the packing slip", "Packscheinkopf", packschein, pJahr, 0, 100, true, { 100 } },
        { "its positions", "Packscheinposition", packschein, pJahr, 0, 100, true, { 100 } },
        { "the order", "Auftragskopf", auftrag, aJahr, 0, 100, true, { 100 } },
        { "its positions", "Auftragsposition", auftrag, aJahr, 0, 100, true, { 100 } },
        { "printed again: nothing to move", "VKRechnungskopf", rechnung, rJahr, 0, 100, true, { 100 } },
        { "printed is not set back", "VKRechnungskopf", rechnung, rJahr, 0, 90, false, {} },
        // settling from the commission overview, again and again
        { "commission settled", "AussendienstProvisionen", auftrag, aJahr, 0, 20, true, { 20 } },
        { "settled again", "AussendienstProvisionen", auftrag, aJahr, 0, 20, true, { 20 } },
        { "settled is not taken back", "AussendienstProvisionen", auftrag, aJahr, 0, 10, false, {} },
    });
}

TEST_F(ListStatusSteps, TheSupplierInvoiceOverviewPrintsAndCloses)
{
    // An order of two positions received in full and taken into a supplier invoice (the invoice
    // and its positions 10, the order positions 70, the order 80), and an order not received.
    const DocumentKey bestellt = bestellung({ { "10", "1.80", "0" }, { "5", "2.00", "0" } });
    const DocumentKey offen = bestellung({ { "3", "1.00", "0" } });
    {
        db::UnitOfWork unit(db());
        for (const auto& [position, menge] : { std::pair { 1, 10 }, std::pair { 2, 5 } }) {
            const warehouse::modEinkauf::Bestellposition p { bestellt.mandant, bestellt.standort, bestellt.partner.toString(),
                bestellt.nummer, bestellt.jahr, position };
            ASSERT_TRUE(warehouse::modEinkauf::EKBestellpositionLieferung(unit, p, Decimal(menge), Decimal()));
        }
        warehouse::modEinkauf::BestellStatusUeberpruefen(
            unit, bestellt.mandant, bestellt.standort, bestellt.partner.toString(), bestellt.nummer, bestellt.jahr);
        unit.commit();
    }
    purchasing::modEKRechnung::Kopf kopf;
    kopf.mandant = bestellt.mandant;
    kopf.standort = bestellt.standort;
    kopf.lieferantID = bestellt.partner.toString();
    kopf.rechnungsNrLieferant = QStringLiteral("RE-1");
    kopf.anwender = session.strAnwender;
    const DocumentKey rechnung = purchasing::modEKRechnung::Uebernehmen(db(), kopf,
        { { bestellt.nummer, bestellt.jahr, 1 }, { bestellt.nummer, bestellt.jahr, 2 } }, QDateTime::currentDateTime());
    const qint64 r = rechnung.nummer, b = bestellt.nummer;
    const qint32 rj = rechnung.jahr, bj = bestellt.jahr;
    ASSERT_EQ(
        wert(QStringLiteral("SELECT Verarbeitungsstatus FROM Bestellkopf WHERE Mandant = 1 AND BestellNr = ?"), { b }).toInt(),
        80);

    pruefen({
        { "an invoice is not paid by its status", "EKRechnungskopf", r, rj, 0, 150, false, {} },
        { "an order that has no invoice is not closed with one", "Bestellkopf", offen.nummer, offen.jahr, 0, 110, false, {} },
        { "nor its positions", "Bestellposition", offen.nummer, offen.jahr, 0, 110, false, {} },
        // printing: up to 30
        { "invoice printed", "EKRechnungskopf", r, rj, 0, 30, true, { 30 } },
        { "printed again", "EKRechnungskopf", r, rj, 0, 30, true, { 30 } },
        // closing: below 110, the invoice, its positions, its order and the order's positions
        { "invoice closed", "EKRechnungskopf", r, rj, 0, 110, true, { 110 } },
        { "its positions", "EKRechnungsposition", r, rj, 0, 110, true, { 110, 110 } },
        { "the order", "Bestellkopf", b, bj, 0, 110, true, { 110 } },
        { "the order's positions", "Bestellposition", b, bj, 0, 110, true, { 110, 110 } },
        { "closed is not printed again", "EKRechnungskopf", r, rj, 0, 30, false, {} },
    });
}

} // namespace
} // namespace tarvik::test
