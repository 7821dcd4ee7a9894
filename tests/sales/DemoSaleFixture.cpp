/*
 * Sets up a demo company and operates the cash desk window through its own controls.
 * kasseOeffnen() has to come first, since the entry and completion helpers work on the window it
 * creates; hinzufuegen() then adds positions, and abschliessen() runs the sale and looks up its
 * invoice. Messages the window shows collect in the scripted dialogs and explain a failure.
 */
#include "DemoSaleFixture.h"

#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "services/modLogbuch.h"
#include "shell/DemoData.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TextBox.h"

namespace tarvik::test {

namespace {
// Reports success without opening anything, so the window can be built without real documentation
// behind it.
const services::frame::Dokumentation kDoku = [](QWidget&, const QString&) { return true; };
}

DemoSale::DemoSale()
{
    const shell::DemoData::Result demo = shell::DemoData::create(db(), QStringLiteral("Demo-Kennwort-1"));
    // Non-fatal, because a fatal gtest assertion can't be used in a constructor; the session is
    // filled from the result either way.
    EXPECT_TRUE(demo.created);
    session.objConnection = database.shared();
    session.lngMandant = demo.mandant;
    session.lngStandort = demo.standort;
    session.lngPersonalID = demo.personalId;
    session.strAnwender = demo.loginName;
    session.strSprache = QStringLiteral("DE");
    session.strComputer = QStringLiteral("KASSE-1");
}

sales::frmAuftragKasse& DemoSale::kasseOeffnen()
{
    kasse = std::make_unique<sales::frmAuftragKasse>(session, dialogs, search, kDoku);
    // Set before Aufruf(), so the print paths are already replaced when the window starts. Opening
    // again replaces the former window but keeps the count and texts gathered so far.
    drucker(*kasse);
    kasse->Aufruf();
    kasse->show();
    return *kasse;
}

// prozent must be a number that parseC() accepts, since its result is used directly. Quantity,
// price and discount get no such conversion and go into their boxes as written.
QString DemoSale::satzEingabe(const char* prozent)
{
    // typed as a person reads the rate, a percentage ("19"); the row keeps the fraction
    return Decimal::parseC(QString::fromLatin1(prozent))->toGerman();
}

::testing::AssertionResult DemoSale::hinzufuegen(const Kasseneingabe& e)
{
    auto* artikel = kasse->control<ui::LookupCombo>(QStringLiteral("cmbArtikelKasse"));
    artikel->setValue(QString::fromLatin1(e.artikel));
    if (!artikel->hasValue())
        return ::testing::AssertionFailure() << "article " << e.artikel << " is not on the cash article list";
    box(4)->setText(QString::fromLatin1(e.menge));
    // Null leaves the box as it stands after the article was chosen; an empty string would clear
    // it.
    if (e.preis)
        box(6)->setText(QString::fromLatin1(e.preis));
    box(5)->setText(satzEingabe(e.prozent));
    box(7)->setText(QString::fromLatin1(e.rabatt));
    // Both counts are taken before the click and compared after it. Going from 1 row to 2 with no
    // new message is a success; a new message counts as a refusal even if a row appeared.
    const qsizetype vorher = dialogs.messages().size();
    const qint64 zeilen = kasse->control<ui::ListView>(QStringLiteral("lvAuftraege"))->rowCount();
    kasse->control<ui::CommandButton>(QStringLiteral("cmdHinzufuegen"))->click();
    if (dialogs.messages().size() != vorher || kasse->control<ui::ListView>(QStringLiteral("lvAuftraege"))->rowCount() == zeilen)
        return ::testing::AssertionFailure() << e.artikel << " not taken: " << dialogs.messages().join(u'|').toStdString();
    return ::testing::AssertionSuccess();
}

std::pair<qint64, qint32> DemoSale::abschliessen()
{
    // Read before function 3 runs, so the lookup doesn't depend on what the window holds
    // afterwards.
    const qint64 auftrag = kasse->verkauf().nummer;
    const qint32 jahr = kasse->verkauf().jahr;
    kasse->Ausfuehren(QStringLiteral("3"));
    const db::RowSet r = db().query(QStringLiteral("SELECT RechnungsNr, RechnungsJahr FROM VKRechnungskopf WHERE Mandant = ? AND "
                                                   "AuftragsNr = ? AND AuftragsJahr = ? AND GutschriftJN = 0"),
        { session.lngMandant, auftrag, jahr });
    // Credit notes are filtered out above. No invoice, or more than one, marks the test as failed
    // and returns 0 for both number and year.
    if (r.size() != 1) {
        ADD_FAILURE() << "sale " << auftrag << " has " << r.size() << " invoices; "
                      << dialogs.messages().join(u'|').toStdString();
        return {};
    }
    return { r.first().integer(QStringLiteral("RechnungsNr")), qint32(r.first().integer(QStringLiteral("RechnungsJahr"))) };
}

ui::TextBox* DemoSale::box(int i)
{
    return kasse->control<ui::TextBox>(QStringLiteral("txtDaten(%1)").arg(i));
}

QString DemoSale::meldung(qint32 nummer)
{
    return services::modLogbuch::Meldung(session, db(), nummer);
}

qint64 DemoSale::zahlI(const QString& sql, const QVariantList& p)
{
    return db().scalar(sql, p).toLongLong();
}

Decimal DemoSale::zahlD(const QString& sql, const QVariantList& p)
{
    // NULL reads as 0, so a sum over no rows compares as plain zero.
    return Decimal::fromVariant(db().scalar(sql, p)).value_or(Decimal());
}

void DemoSale::exec(const QString& sql, const QVariantList& p)
{
    db::UnitOfWork unit(db());
    unit.exec(sql, p);
    unit.commit();
}

} // namespace tarvik::test
