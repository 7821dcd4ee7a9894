#pragma once

#include "StockFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"
#include "warehouse/posting/frmLagerbuchung.h"

#include <memory>

namespace tarvik::test {

// The stock fixture with what the posting window reads beside it: quantity units 91 "kg" and 92
// "t" (1000 kg), a price unit and a currency, the articles as stock articles with their default
// place (site 1, warehouse 1, area 1) and single weights (A 1 kg, B 2 kg), and the batch key 1 of
// article B; a third bin "01-01-03" of 500 kg.
class PostingWindowTest : public DbTest {
protected:
    PostingWindowTest();

    void open();
    ui::LookupCombo* combo(const char* name) const { return window->control<ui::LookupCombo>(QString::fromLatin1(name)); }
    ui::ListView* liste(const char* name) const { return window->control<ui::ListView>(QString::fromLatin1(name)); }
    ui::TextBox* box(const char* name) const { return window->control<ui::TextBox>(QString::fromLatin1(name)); }
    bool frei(const char* name) const { return window->control(QString::fromLatin1(name))->isEnabled(); }
    int reiter() const { return window->control<ui::TabControl>(QStringLiteral("SSTab"))->currentIndex(); }
    QList<int> reiterSichtbar() const { return window->control<ui::TabControl>(QStringLiteral("SSTab"))->shownTabs(); }

    // Chooses the posting type and, on tab 0, the article.
    void buchungsart(int id);
    void zugang(const char* artikel, const QString& menge, const QString& einheiten, const QString& charge = {});
    // Chooses site, warehouse, area and zone 1 on tab 2 (the site first when it is empty).
    void zielZone();
    // Drags the bin of that name onto a scratch row; true when placed.
    bool ablegen(int zeile, const QString& stellplatz);
    // The row of the unit list that shows the unit.
    int einheitZeile(qint64 buchungsID) const;
    QString meldung(int nummer) const;

    StockFixture stock;
    ScriptedDialogs dialogs;
    ScriptedSearch search;
    std::unique_ptr<warehouse::frmLagerbuchung> window;
};

} // namespace tarvik::test
