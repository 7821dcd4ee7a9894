#pragma once

#include "sales/angebot/frmAngebot.h"
#include "sales/kette/Verkaufskette.h"
#include "services/frame/RecordRows.h"
#include "shell/documents/DocumentWindows.h"
#include "shell/mainwindow/MaintenanceWindows.h"
#include "shell/mainwindow/frmMDI.h"
#include "shell/menu/MenuKeys.h"
#include "shell/tools/ToolWindows.h"
#include "support/DemoFixture.h"
#include "ui/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace tarvik::test {

// Dialogs that never wait: messages and questions are noted with the window that was being
// opened, questions answered "No" (or "Yes" while `ja` is set), file choosers cancelled.
class NotedDialogs : public ui::Dialogs {
public:
    void message(const QString& text, ui::Icon, const QString&) override { noted.append(text); }
    bool question(const QString& text, ui::Icon, const QString&, bool) override
    {
        noted.append(text);
        if (beiFrage)
            beiFrage();
        return ja;
    }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString folderName(const QString&, const QString&) override { return {}; }
    QStringList noted;
    bool ja = false;
    std::function<void()> beiFrage; // runs while a question is shown
};

// The demo database of a trading day: the demo client company with an order of each kind
// through the sales chain (released, packing slip, delivery note, invoice) and a purchase order,
// the administrator logged in, and the main window with every window registered, as the
// program builds it. `menuWindows` are the menu's entries that open a working window.
class WorkWindows : public DemoTest {
protected:
    struct MenuWindowEntry {
        QString key;
        QString text;
    };

    WorkWindows()
    {
        session.strFont = QStringLiteral("DejaVu Sans");
        session.strFontSize = QStringLiteral("9");
        session.strProgrammPfad = folder.path();
        // Quantities that reach thousands, so amounts show their grouping.
        namespace V = sales::modVerkauf;
        V::Kontext kontext { session, db(), [](const V::Druck&) {} };
        const sales::modAuftrag::Auftrag erster = auftrag(1, { "1250", "2.5" });
        auftragKey = { erster.mandant, session.lngStandort, erster.nummer, erster.jahr, kunde };
        for (const int art : { 5, 3, 4 }) {
            const sales::modAuftrag::Auftrag a = auftrag(art, { "12", "1.5" });
            const V::Ergebnis r
                = V::PackscheinErstellen(kontext, session.lngMandant, kunde, session.lngStandort, a.nummer, a.jahr);
            EXPECT_EQ(r.ausgang, V::Ausgang::Erledigt) << r.fehler.toStdString();
        }
        bestellungKey = bestellung({ { "1500", "2.45", "0" }, { "3", "17.5", "2.5" } });
        angebotKey = angebot();
    }

    // An offer to the demo's first prospect as the offer window saves it: one position of the
    // demo article in its own unit.
    services::frame::DocumentKey angebot()
    {
        const services::frame::WindowSettings einstellungen = sales::frmAngebot::Einstellungen();
        services::frame::RecordRows rows(session, db(), einstellungen, true);
        services::frame::SaveRequest request;
        request.neu = true;
        const QDateTime termin(QDate::currentDate().addDays(7), QTime(0, 0));
        request.values = { { QStringLiteral("StandortID"), session.lngStandort },
            { QStringLiteral("InteressentenID"), interessent }, { QStringLiteral("AngebotsJahr"), QDate::currentDate().year() },
            { QStringLiteral("TourSpeditionID"), 1 }, { QStringLiteral("ZahlungsbedingungID"), 2 },
            { QStringLiteral("ZahlungsartID"), 1 }, { QStringLiteral("Liefertermin"), termin } };
        services::frame::LineRequest zeile;
        zeile.values = { { QStringLiteral("ArtikelNr"), kArtikel }, { QStringLiteral("Menge"), 40 },
            { QStringLiteral("Preis"), 3 }, { QStringLiteral("PreisProEinheitID"), 1 }, { QStringLiteral("PreisProeinheit"), 1 },
            { QStringLiteral("MengeneinheitID"),
                wert(QStringLiteral("SELECT MengeneinheitID FROM Artikelstamm WHERE Mandant = 1 AND ArtikelNr = ?"),
                    { kArtikel }) },
            { QStringLiteral("ust"),
                zahl(QStringLiteral("SELECT u.ust FROM Artikelstamm a JOIN UST u ON u.Mandant = a.Mandant AND u.USTID = "
                                    "a.USTID WHERE a.Mandant = 1 AND a.ArtikelNr = ?"),
                    { kArtikel })
                    .divided(Decimal(100), 6, Rounding::HalfEven)
                    .toVariant() },
            { QStringLiteral("Positionswert"), 120 } };
        request.lines.append(zeile);
        const services::frame::SaveOutcome o = rows.save(request);
        EXPECT_TRUE(o.saved()) << o.description.toStdString();
        return rows.documentKey();
    }

    // The main window at `size` (pixels), every working window registered.
    std::unique_ptr<shell::frmMDI> hauptfenster(const QSize& size)
    {
        shell::MainWindowOptions o;
        o.settingsFile = QDir(folder.path()).filePath(QStringLiteral("user.ini"));
        o.printerNames = [] { return QStringList { QStringLiteral("Laser") }; };
        o.defaultPrinter = [] { return QStringLiteral("Laser"); };
        o.openUrl = [](const QUrl&) { return true; };
        auto m = std::make_unique<shell::frmMDI>(session, dialogs, o);
        shell::registerMaintenanceWindows(*m, shell::allMaintenanceWindows());
        shell::registerDocumentWindows(*m);
        shell::registerToolWindows(*m);
        m->Laden();
        m->resize(size);
        m->show();
        settle();
        return m;
    }

    // Every menu entry of the menu bar that opens a working window, once each.
    static QList<MenuWindowEntry> menuWindows(const shell::frmMDI& m)
    {
        QList<MenuWindowEntry> found;
        QStringList keys;
        const std::function<void(const QList<shell::MenuEntry>&)> walk = [&](const QList<shell::MenuEntry>& entries) {
            for (const shell::MenuEntry& e : entries) {
                walk(e.children);
                const shell::MenuKey* k = shell::MenuKeys::find(e.key);
                if (!k || k->kind != shell::MenuKeyKind::Window || !e.enabled || keys.contains(e.key))
                    continue;
                keys.append(e.key);
                found.append({ e.key, e.caption });
            }
        };
        for (const shell::MenuGroup& g : m.menuModel().groups)
            walk(g.items);
        return found;
    }

    // Opens the window of a menu entry alone in the window area; its sub-window, or null.
    QMdiSubWindow* oeffnen(shell::frmMDI& m, const MenuWindowEntry& e)
    {
        m.mdiArea()->closeAllSubWindows();
        settle();
        m.Programmstart(e.key, e.text);
        settle();
        if (QMdiSubWindow* sub = m.mdiArea()->activeSubWindow())
            return sub;
        const QList<QMdiSubWindow*> all = m.mdiArea()->subWindowList();
        return all.isEmpty() ? nullptr : all.last();
    }

    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    QTemporaryDir folder;
    NotedDialogs dialogs;
    // The documents made above: the first order, the purchase order and the offer.
    services::frame::DocumentKey auftragKey, bestellungKey, angebotKey;
};

} // namespace tarvik::test
