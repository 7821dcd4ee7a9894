#pragma once

#include "core/Decimal.h"
#include "core/Session.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "purchasing/bestellung/frmBestellung.h"
#include "services/modLogbuch.h"
#include "shell/DemoData.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "support/TestDatabase.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"
#include "warehouse/engine/modEinkauf.h"

#include <memory>

namespace tarvik::test {

inline const services::frame::Dokumentation kDemoDoku = [](QWidget&, const QString&) { return true; };

// The demo client company as `tabrix demo` makes it, logged in to its site, and purchase orders
// entered through the purchase order window as a person enters them: the demo supplier 70001
// with the first entry of every head box the supplier leaves empty.
class DemoPurchase : public DbTest {
protected:
    DemoPurchase()
    {
        const shell::DemoData::Result demo = shell::DemoData::create(db(), QStringLiteral("Demo-Kennwort-1"));
        EXPECT_TRUE(demo.created);
        session.objConnection = database.shared();
        session.lngMandant = demo.mandant;
        session.lngStandort = demo.standort;
        session.lngPersonalID = demo.personalId;
        session.strAnwender = demo.loginName;
        session.strSprache = QStringLiteral("DE");
        session.strComputer = QStringLiteral("EINKAUF-1");
    }

    template <typename C = QWidget> C* c(services::frame::MaintenanceWindow& w, const char* name)
    {
        return w.control<C>(QString::fromLatin1(name));
    }
    ui::TextBox* box(services::frame::MaintenanceWindow& w, const char* name) { return c<ui::TextBox>(w, name); }

    purchasing::frmBestellung& bestellungOeffnen()
    {
        bestellung = std::make_unique<purchasing::frmBestellung>(session, dialogs, search, kDemoDoku);
        bestellung->Aufruf(true);
        return *bestellung;
    }
    // The head of a new order: the supplier, and the first entry of each head box left empty;
    // the delivery terms stay empty unless `lieferbedingung` is set.
    void kopf(purchasing::frmBestellung& w, bool lieferbedingung = false)
    {
        c<ui::LookupCombo>(w, "cmbLieferanten")->setValue(QStringLiteral("70001"));
        ASSERT_TRUE(c<ui::LookupCombo>(w, "cmbLieferanten")->hasValue());
        for (const char* name :
            { "cmbLieferadressen", "cmbBestellarten", "cmbZahlungsarten", "cmbZahlungsbedingungen", "cmbTourSpeditionen" }) {
            auto* combo = c<ui::LookupCombo>(w, name);
            if (!combo->hasValue() && combo->rowCount() > 0)
                combo->setListIndex(0);
            ASSERT_TRUE(combo->hasValue()) << name;
        }
        auto* bedingung = c<ui::LookupCombo>(w, "cmbLieferbedingungen");
        if (lieferbedingung)
            bedingung->setListIndex(0);
        else
            bedingung->clearValue();
    }
    // Chooses the supplier article, types quantity and price (none: the price found) and saves.
    bool position(purchasing::frmBestellung& w, const char* artikel, const char* menge, const char* preis = nullptr)
    {
        c<ui::LookupCombo>(w, "cmbLieferantenArtikel")->setValue(QString::fromLatin1(artikel));
        box(w, "txtDaten(8)")->setText(QString::fromLatin1(menge));
        w.MengePruefen();
        if (preis)
            box(w, "txtDaten(9)")->setText(QString::fromLatin1(preis));
        return w.saveLine(0);
    }
    QString meldung(qint32 nummer) { return services::modLogbuch::Meldung(session, db(), nummer); }
    qint64 zahl(const QString& sql, const QVariantList& p = {}) { return db().scalar(sql, p).toLongLong(); }
    void exec(const QString& sql, const QVariantList& p = {})
    {
        db::UnitOfWork unit(db());
        unit.exec(sql, p);
        unit.commit();
    }
    // Goods received on an order position, as the stock commit books them.
    void geliefert(const services::frame::DocumentKey& k, qint32 position, const char* menge)
    {
        db::UnitOfWork unit(db());
        const warehouse::modEinkauf::Bestellposition p { k.mandant, k.standort, k.partner.toString(), k.nummer, k.jahr,
            position };
        ASSERT_TRUE(
            warehouse::modEinkauf::EKBestellpositionLieferung(unit, p, *Decimal::parseC(QString::fromLatin1(menge)), Decimal()));
        warehouse::modEinkauf::BestellStatusUeberpruefen(unit, k.mandant, k.standort, k.partner.toString(), k.nummer, k.jahr);
        unit.commit();
    }

    Session session;
    ScriptedDialogs dialogs;
    ScriptedSearch search;
    std::unique_ptr<purchasing::frmBestellung> bestellung;
};

} // namespace tarvik::test
