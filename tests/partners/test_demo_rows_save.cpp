// Every master-data row of the demo client company, opened in its window and saved as it is shown,
// is accepted: nothing mandatory was left empty by the demo data, so a person who looks at a row
// and saves it is not sent to fill boxes first.
#include "articles/Windows.h"
#include "articles/artikelstamm/modArtikelstamm.h"
#include "partners/Windows.h"
#include "sales/kasse/modKasse.h"
#include "services/modDatensatzNavigation.h"
#include "services/modLogbuch.h"
#include "support/DemoFixture.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedSearch.h"
#include "ui/Colors.h"
#include "ui/Controls.h"
#include "ui/TabControl.h"
#include "ui/TextBase.h"

#include <gtest/gtest.h>

namespace tarvik::test {
namespace {

class DemoRowsSave : public DemoTest {
protected:
    std::unique_ptr<services::frame::MaintenanceWindow> fenster(const QString& name)
    {
        for (const services::frame::WindowEntry& e : partners::windows() + articles::windows())
            if (e.name == name)
                return std::unique_ptr<services::frame::MaintenanceWindow>(
                    e.create({ session, dialogs, search, [](QWidget&, const QString&) { return true; }, nullptr }));
        return nullptr;
    }
    // The boxes marked as mandatory and empty: what a refusal asks the person to fill.
    static QStringList gelb(QWidget* w)
    {
        QStringList namen;
        for (QWidget* c : ui::allControls(w))
            if (ui::backColor(c) == ui::mandatoryYellow())
                if (auto* t = qobject_cast<ui::TextBase*>(c); !t || t->text().trimmed().isEmpty())
                    namen << c->objectName();
        return namen;
    }

    ScriptedDialogs dialogs;
    ScriptedSearch search;
};

TEST_F(DemoRowsSave, EveryDemoRowIsSavedAsItIsShown)
{
    struct Fall {
        const char* fenster;
        const char* tabelle; // the rows of the demo client company it shows
    };
    const Fall faelle[] = {
        { "frmLieferanten", "Lieferanten" },
        { "frmKundenstamm", "Kunden" },
        { "frmInteressenten", "Interessenten" },
        { "frmAussendienst", "Aussendienst" },
        { "frmFirmenstamm", "Mandantenstamm" },
        { "frmStandorte", "Standorte" },
        { "frmPersonalstamm", "Personalstamm" },
    };
    const QStringList gespeichert { services::modLogbuch::Meldung(session, db(), 0),
        services::modLogbuch::Meldung(session, db(), 1) };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fenster);
        const qint64 zeilen = wert(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Mandant = ?").arg(QLatin1String(f.tabelle)), { session.lngMandant })
                                  .toLongLong();
        ASSERT_GT(zeilen, 0) << "the demo has no rows of " << f.tabelle;
        auto w = fenster(QString::fromLatin1(f.fenster));
        ASSERT_NE(w, nullptr);
        w->Aufruf(false);
        ASSERT_TRUE(w->zeigtDatensatz());
        for (qint64 zeile = 0; zeile < zeilen; ++zeile) {
            SCOPED_TRACE(zeile);
            if (zeile > 0)
                w->Navigieren(services::modDatensatzNavigation::Naechster);
            // the counter sale's customer is written by the client company's set-up, not by the demo
            if (auto* schluessel = w->control<ui::TextBase>(w->settings().key.control);
                schluessel && schluessel->text() == QString::number(sales::modKasse::kKassenkunde))
                continue;
            dialogs.clear();
            ASSERT_TRUE(w->Ausfuehren(QStringLiteral("1")));
            EXPECT_TRUE(dialogs.messages().size() == 1 && gespeichert.contains(dialogs.messages().first()))
                << dialogs.messages().join(u'|').toStdString() << "still to fill: " << gelb(w.get()).join(u' ').toStdString();
        }
    }
}

// Every demo article, each tab that saves a row of its own saved as it is shown: the sales tab
// asks for a cost unit and a cost centre, which the demo's articles carry.
TEST_F(DemoRowsSave, EveryTabOfEveryDemoArticleIsSavedAsItIsShown)
{
    namespace R = articles::modArtikelstamm::Register;
    const QStringList gespeichert { services::modLogbuch::Meldung(session, db(), 0),
        services::modLogbuch::Meldung(session, db(), 1) };
    const qint64 artikel
        = wert(QStringLiteral("SELECT COUNT(*) FROM Artikelstamm WHERE Mandant = ?"), { session.lngMandant }).toLongLong();
    ASSERT_GT(artikel, 0);
    auto w = fenster(QStringLiteral("frmArtikelstamm"));
    ASSERT_NE(w, nullptr);
    w->Aufruf(false);
    auto* tabs = w->control<ui::TabControl>(QStringLiteral("SSTab"));
    ASSERT_NE(tabs, nullptr);
    for (qint64 zeile = 0; zeile < artikel; ++zeile) {
        if (zeile > 0)
            w->Navigieren(services::modDatensatzNavigation::Naechster);
        const QString nr = w->control<ui::TextBase>(QStringLiteral("txtArtikel(0)"))->text();
        // the tabs whose row the demo wrote for the article
        const std::pair<int, const char*> reiter[] = { { R::Artikelstammdaten, "Artikelstamm" },
            { R::Einkauf, "ArtikelstammEinkauf" }, { R::Verkauf, "ArtikelstammVerkauf" }, { R::Lager, "ArtikelstammLager" },
            { R::Packmittel, "ArtikelstammPackmittel" }, { R::Sicherheit, "ArtikelstammSicherheit" } };
        for (const auto& [tab, tabelle] : reiter) {
            if (wert(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Mandant = ? AND ArtikelNr = ?").arg(QLatin1String(tabelle)),
                    { session.lngMandant, nr })
                    .toLongLong()
                == 0)
                continue;
            ASSERT_TRUE(tabs->isTabEnabled(tab)) << tabelle;
            SCOPED_TRACE(nr.toStdString() + " " + tabs->tabText(tab).toStdString());
            tabs->setCurrentIndex(tab);
            dialogs.clear();
            ASSERT_TRUE(w->Ausfuehren(QStringLiteral("1")));
            EXPECT_TRUE(dialogs.messages().size() == 1 && gespeichert.contains(dialogs.messages().first()))
                << dialogs.messages().join(u'|').toStdString() << "; still to fill: " << gelb(w.get()).join(u' ').toStdString();
        }
    }
}

} // namespace
} // namespace tarvik::test
