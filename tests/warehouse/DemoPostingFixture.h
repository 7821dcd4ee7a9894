#pragma once

#include "StockFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"
#include "warehouse/posting/frmLagerbuchung.h"

#include <functional>
#include <memory>

namespace tarvik::test {

// The demo client company as `tabrix demo` makes it (its articles, units, supplier 70001, the
// rack warehouse "Regallager Hafen" with area, zone and twelve bins of 1,200 kg, and the stock of
// the demo receipts), logged in as its administrator, with the stock posting window.
class DemoPosting : public DbTest {
protected:
    DemoPosting();

    void open();
    ui::LookupCombo* combo(const char* name) const { return window->control<ui::LookupCombo>(QString::fromLatin1(name)); }
    ui::ListView* liste(const char* name) const { return window->control<ui::ListView>(QString::fromLatin1(name)); }
    ui::TextBox* box(const char* name) const { return window->control<ui::TextBox>(QString::fromLatin1(name)); }
    void klicken(const char* knopf) const;
    int reiter() const { return window->control<ui::TabControl>(QStringLiteral("SSTab"))->currentIndex(); }
    QString meldung(int nummer) const;

    // Chooses the posting type (by its name in the list, as a person picks it).
    void buchungsart(const char* name);
    // A quantity unit of the demo by name ("Sack", "kg", "St").
    qint32 einheit(const char* name);
    // Chooses site, warehouse, area and zone on tab 2 afresh, from the site down.
    void zielWaehlen();
    // Drags the first bin of the list of empty bins that is planned on by no scratch row onto a
    // row of the scratch list; true when the row was placed on it. `platz` names the bin taken.
    bool ablegen(int zeile, QString* platz = nullptr);
    // Drags the named bin onto a row of the scratch list.
    bool ablegenAuf(int zeile, const QString& stellplatz);
    // The row of the scratch list whose quantity is `menge` (the first one).
    int zeileMitMenge(const char* menge) const;
    // A demo purchase order 900 of supplier 70001 for this year: position 1 of 20 St of 10010,
    // position 2 of 60 Sack of 10020.
    void bestellung();
    // The unit of the demo stock of an article (its only unit with stock: the first one).
    qint64 einheitVon(const char* artikel);
    // A double click on the row of a list, as the mouse gives it: a click, then the double click.
    static void doppelklick(ui::ListView& lv, int zeile);
    // Runs `schritt` on the modal window that the next step opens, as soon as it is shown.
    void imDialog(std::function<void(QWidget& dialog)> schritt);

    Decimal zahl(const QString& sql, const QVariantList& params = {}) { return stock.zahl(sql, params); }
    qint64 anzahl(const QString& sql, const QVariantList& params = {}) { return stock.anzahl(sql, params); }
    void orakel() { stock.orakel(); }

    StockFixture stock { db(), false };
    Session session;
    ScriptedDialogs dialogs;
    ScriptedSearch search;
    std::unique_ptr<warehouse::frmLagerbuchung> window;
    qint32 jahr = 0;
};

} // namespace tarvik::test
