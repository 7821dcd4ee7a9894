// Every working window the menus open, with the server ending the program's sessions before each
// thing a person does in it (PostgreSQL: pg_terminate_backend from a second connection): each
// button and function-box entry clicked with the mouse, each list's first row clicked and
// double-clicked, each choice box set to another row, each tab brought to the front, and the
// window closed. The program goes on, a step that met the ended session shows the system's own
// failure path (message 55, the log writer's detailed box or the window's own message after its
// log-book row), never the driver's words alone, and nothing is written: the contents of every
// table of the person's work are compared, not only their rows counted.
//
// The document windows and the dialogs a save needs filled are filled first as a person fills
// them (customer, article, quantity, the invoice and its line ...), so their writing buttons do
// write on a session that answers: a step that met the ended session keeps what was typed, and
// once the server answers again the same window saves it. A master-data window has its shown row
// typed over (its empty mandatory boxes filled and saved first), and saves the change the same way.
// Option buttons and check boxes are clicked as the buttons are; the stocktaking is closed once
// its counts were booked.
//
// PostgreSQL only: a SQLite file has no server session to end (each case skips there).
#include "core/Session.h"
#include "db/DbError.h"
#include "db/UnitOfWork.h"
#include "purchasing/bestellung/frmBestellung.h"
#include "purchasing/rechnung/frmEKRechnungUebersicht.h"
#include "purchasing/rechnung/modEKRechnung.h"
#include "sales/angebot/frmAngebot.h"
#include "sales/auftrag/frmAuftrag.h"
#include "sales/belege/frmPackscheinPositionBearbeiten.h"
#include "sales/belege/frmPackscheinVerarbeiten.h"
#include "sales/belege/frmVKGutschriftAusRechnung.h"
#include "sales/belege/frmVKRechnungBuchen.h"
#include "sales/belege/frmVKRechnungUebersicht.h"
#include "services/frame/MaintenanceWindow.h"
#include "services/modLogbuch.h"
#include "support/EventFailures.h"
#include "test_person_steps.h"
#include "ui/Buttons.h"
#include "ui/Colors.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"
#include "ui/WorkingWindow.h"
#include "warehouse/engine/modEinkauf.h"
#include "warehouse/posting/frmBestellpositionenLager.h"
#include "warehouse/posting/frmLagerbuchung.h"
#include "warehouse/stocktaking/frmInventur.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <iostream>
#include <type_traits>
#include <utility>

namespace tarvik::test {
namespace {

class LostSession : public PersonSteps {
protected:
    LostSession()
    {
        if (database.engine() != db::Engine::PostgreSQL)
            return;
        // A supplier invoice to pay: the purchase order's second position received in full,
        // taken over into an invoice and booked at its order price.
        const qint32 jahr = bestellungKey.jahr;
        {
            db::UnitOfWork unit(db());
            EXPECT_TRUE(warehouse::modEinkauf::EKBestellpositionLieferung(
                unit, { 1, bestellungKey.standort, lieferant, bestellungKey.nummer, jahr, 2 }, Decimal(3), Decimal()));
            warehouse::modEinkauf::BestellStatusUeberpruefen(
                unit, 1, bestellungKey.standort, lieferant, bestellungKey.nummer, jahr);
            unit.commit();
        }
        namespace R = purchasing::modEKRechnung;
        R::Kopf kopf;
        kopf.mandant = 1;
        kopf.standort = bestellungKey.standort;
        kopf.lieferantID = lieferant;
        kopf.jahr = jahr;
        kopf.rechnungsNrLieferant = QStringLiteral("LR-4711");
        kopf.zahlungsbedingungID = 2;
        kopf.faelligkeit = QDate::currentDate().addDays(14);
        kopf.anwender = session.strAnwender;
        const services::frame::DocumentKey rechnung
            = R::Uebernehmen(db(), kopf, { { bestellungKey.nummer, jahr, 2 } }, QDateTime::currentDateTime());
        EXPECT_EQ(R::PositionBuchen(db(), rechnung, 1, { Decimal(3), *Decimal::parseC(u"17.5"), *Decimal::parseC(u"2.5"), {} },
                      QDateTime::currentDateTime(), session.strAnwender),
            R::Buchungsergebnis::Gebucht);
    }

    // Every window of slice `teil` (below), each step on an ended session.
    void fensterPruefen(int teil);

    // The server ends the session of the program's connection; false when it could not.
    bool sitzungBeenden()
    {
        if (!admin)
            admin = database.openSecond();
        qint64 pid = 0;
        try {
            pid = db().scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        } catch (const db::DbError&) {
            // ended already and not used since: this statement opened it again
            pid = db().scalar(QStringLiteral("SELECT pg_backend_pid()")).toLongLong();
        }
        // every session of the program on its database: a window may work on a connection of
        // its own besides the shared one
        bool beendet = false;
        for (const db::Row& r : admin->query(QStringLiteral("SELECT pid, pg_terminate_backend(pid, 60000) AS beendet FROM "
                                                            "pg_stat_activity WHERE datname = current_database() AND pid <> "
                                                            "pg_backend_pid()")))
            if (r.integer(QStringLiteral("pid")) == pid)
                beendet = r.boolean(QStringLiteral("beendet"));
        return beendet;
    }
    // Whether the last step used the connection: a step that did met the ended session and the
    // database layer has opened it again; otherwise this statement is the first to meet it. No
    // step tries a failed statement again on the connection opened again (a move reading the
    // satellites with it did so once, and so passed over the lost connection), so a step that
    // used the connection met the ended session and must say so.
    bool verbindungBenutzt()
    {
        try {
            db().scalar(QStringLiteral("SELECT 1"));
            return true;
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.category(), db::ErrorCategory::ConnectionFailed);
            return false;
        }
    }
    // Per table of the person's work its rows and a checksum of their contents, read by the
    // second connection (the program's own may be the one just ended): an UPDATE shows as well
    // as an INSERT or a DELETE.
    QMap<QString, QString> inhalt()
    {
        if (!admin)
            admin = database.openSecond();
        if (m_inhaltSql.isEmpty()) {
            QStringList teile;
            const db::RowSet tabellen = admin->query(
                QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
                               "AND table_type = 'BASE TABLE' ORDER BY table_name"));
            for (const db::Row& t : tabellen) {
                const QString name = t.text(QStringLiteral("table_name"));
                // The log book, and the captions a window captures when it is shown (its labels,
                // list headers and tabs): rows of the program's own, not the person's work.
                if (name.compare(QLatin1String("logbuch"), Qt::CaseInsensitive) == 0
                    || name.startsWith(QLatin1String("labeluebersetzung"), Qt::CaseInsensitive))
                    continue;
                // the names come from the catalogue itself
                teile.append(QStringLiteral("SELECT '%1' AS tabelle, COUNT(*) || ' ' || COALESCE(md5(string_agg(md5(t::text), "
                                            "'' ORDER BY md5(t::text))), '') AS stand FROM \"%1\" t")
                                 .arg(name));
            }
            m_inhaltSql = teile.join(QStringLiteral(" UNION ALL "));
        }
        QMap<QString, QString> n;
        for (const db::Row& r : admin->query(m_inhaltSql))
            n.insert(r.text(QStringLiteral("tabelle")), r.text(QStringLiteral("stand")));
        return n;
    }
    // The tables whose contents differ, with their rows before and after.
    static QStringList unterschiede(const QMap<QString, QString>& vorher, const QMap<QString, QString>& nachher)
    {
        QStringList anders;
        for (auto it = vorher.cbegin(); it != vorher.cend(); ++it)
            if (nachher.value(it.key()) != it.value())
                anders.append(it.key() + QStringLiteral(" (rows ") + it.value().section(u' ', 0, 0) + QStringLiteral(" → ")
                    + nachher.value(it.key()).section(u' ', 0, 0) + u')');
        return anders;
    }
    std::shared_ptr<db::Database> admin; // the second connection that ends the session
    QString m_inhaltSql;
    // A text a person read that is the driver's or the server's words and not the system's own.
    bool rohtext(const QString& text)
    {
        if (text.startsWith(services::modLogbuch::Meldung(session, db(), 13))
            || text.startsWith(QLatin1String("SQL-SERVER not found or Connection failed!")))
            return false;
        for (const char* wort : { "connection", "statement", "terminat", "server" })
            if (text.contains(QLatin1String(wort), Qt::CaseInsensitive))
                return true;
        return false;
    }

    qint64 m_inventurID = 0; // the stocktaking the counts go to, once started

    // A window filled as a save needs it. `fenster` is the menu's window it is reached from;
    // `erreichen` gives the window to fill (that one, or a dialog it opens), with the server
    // answering; `fuellen` types and chooses what a save needs; `stand` reads what was typed
    // (a failed step keeps it); `speichern` is the saving click.
    struct Fall {
        const char* name;
        bool dialog; // a dialog the window opens, not the window itself
        const char* menue; // the menu entry that opens the window
        std::function<bool(QWidget*)> fuerFenster;
        std::function<QWidget*(LostSession&, shell::frmMDI&, QWidget*)> erreichen;
        std::function<void(LostSession&, QWidget*)> fuellen;
        std::function<QString(LostSession&, QWidget*)> stand;
        std::function<void(LostSession&, QWidget*)> speichern;
        // steps of the window's own beyond its buttons, entries, lists, boxes and tabs (a modal
        // dialog's list), each run after the session was ended
        QList<std::pair<const char*, std::function<void(LostSession&, QWidget*)>>> eigene = {};
    };
    QList<Fall> faelle();
    static Fall stammdaten();
    QString m_stammfeld; // the box a master-data window's change was typed into
    QStringList m_stammPflicht; // and its mandatory boxes
    // The texts of the named boxes of a window, as a person reads them.
    QString texte(QWidget* w, const QStringList& namen)
    {
        QStringList t;
        for (const QString& n : namen) {
            auto* ww = dynamic_cast<ui::WorkingWindow*>(w);
            auto* b = ww ? ww->control<ui::TextBase>(n) : nullptr;
            t.append(n + u'=' + (b ? b->text() : QStringLiteral("(none)")));
        }
        return t.join(u'|');
    }
    qint64 nummer(const QString& sql) { return admin->scalar(sql).toLongLong(); }
    // The last rows of the log book, where a failure's own text goes.
    QString logbuch()
    {
        QStringList zeilen;
        for (const db::Row& r : admin->query(QStringLiteral("SELECT Funktion, Eintrag, ErrDescription FROM Logbuch ORDER BY "
                                                            "LogbuchID DESC LIMIT 2")))
            zeilen.append(r.text(QStringLiteral("Funktion")) + QStringLiteral(": ") + r.text(QStringLiteral("Eintrag"))
                + QStringLiteral(" (") + r.text(QStringLiteral("ErrDescription")) + u')');
        return zeilen.join(QStringLiteral(" / "));
    }
};

template <class W> std::function<bool(QWidget*)> art()
{
    return [](QWidget* w) { return dynamic_cast<W*>(w) != nullptr; };
}

QList<LostSession::Fall> LostSession::faelle()
{
    const auto selbst = [](LostSession&, shell::frmMDI&, QWidget* w) { return w; };
    QList<Fall> f;
    // The order: customer, order type, delivery address, the glass cleaner from the harbour's
    // rack warehouse, 50 bottles; "Hinzufügen / Bearbeiten" saves head and position.
    f.append({ "order", false, "keyAuftragAnlegen", art<sales::frmAuftrag>(), selbst,
        [](LostSession& t, QWidget* w) {
            t.waehlen(w, QStringLiteral("cmbKunden"), QStringLiteral("Nordlicht Farben GmbH"));
            t.waehlen(w, QStringLiteral("cmbAuftragsarten"), QStringLiteral("Auftrag zur Prüfung"));
            t.waehlen(w, QStringLiteral("cmbKundeLieferadressen"), QStringLiteral("Nordlicht Farben GmbH"));
            t.karte(w, QStringLiteral("Positionen"));
            t.waehlen(w, QStringLiteral("cmbKundenArtikel"), QStringLiteral("Glasreiniger, Flasche 1 l"));
            t.waehlen(w, QStringLiteral("cmbLager"), QStringLiteral("Regallager Hafen"));
            t.tippen(w, QStringLiteral("txtDaten(12)"), QStringLiteral("50"));
        },
        [](LostSession& t, QWidget* w) {
            return t.texte(w,
                { QStringLiteral("cmbKunden"), QStringLiteral("cmbAuftragsarten"), QStringLiteral("cmbKundenArtikel"),
                    QStringLiteral("txtDaten(12)") });
        },
        [](LostSession& t, QWidget* w) {
            t.karte(w, QStringLiteral("Positionen"));
            t.klicken(w, QStringLiteral("Hinzufügen / Bearbeiten"));
        } });
    // The offer: the prospect, the delivery date, 200 bottles of glass cleaner; "Hinzufügen".
    f.append({ "offer", false, "keyVerkaufAngebotAnlegen", art<sales::frmAngebot>(), selbst,
        [](LostSession& t, QWidget* w) {
            t.waehlen(w, QStringLiteral("cmbInteressenten"), QStringLiteral("Weser Lacke GmbH"));
            t.tippen(w, QStringLiteral("txtDatum"), QDate::currentDate().addDays(5).toString(QStringLiteral("dd.MM.yyyy")));
            t.waehlen(w, QStringLiteral("cmbArtikelKasse"), QStringLiteral("Glasreiniger, Flasche 1 l"));
            t.tippen(w, QStringLiteral("txtDaten(6)"), QStringLiteral("200"));
        },
        [](LostSession& t, QWidget* w) {
            return t.texte(
                w, { QStringLiteral("cmbInteressenten"), QStringLiteral("cmbArtikelKasse"), QStringLiteral("txtDaten(6)") });
        },
        [](LostSession& t, QWidget* w) { t.klicken(w, QStringLiteral("Hinzufügen")); } });
    // The purchase order: the supplier (which presets the terms), the site's delivery address,
    // 80 bags of citric acid at the supplier's price; "Hinzufügen" saves head and position.
    f.append({ "purchase order", false, "keyBestellungErfassen", art<purchasing::frmBestellung>(), selbst,
        [](LostSession& t, QWidget* w) {
            t.waehlen(w, QStringLiteral("cmbLieferanten"), QStringLiteral("Elbe Rohstoffe GmbH"));
            t.waehlen(w, QStringLiteral("cmbLieferadressen"), QStringLiteral("Tarvik Demo Handel GmbH"));
            if (auto* tabs = t.steuer<ui::TabControl>(w, QStringLiteral("SStab")))
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
            settle();
            if (auto* c = t.steuer<ui::LookupCombo>(w, QStringLiteral("cmbLieferantenArtikel"))) {
                c->setValue(QStringLiteral("10020"));
                Q_EMIT c->clicked();
                settle();
            }
            t.tippen(w, QStringLiteral("txtDaten(8)"), QStringLiteral("80"));
        },
        [](LostSession& t, QWidget* w) {
            return t.texte(w,
                { QStringLiteral("cmbLieferanten"), QStringLiteral("cmbLieferadressen"), QStringLiteral("cmbLieferantenArtikel"),
                    QStringLiteral("txtDaten(8)") });
        },
        [](LostSession& t, QWidget* w) {
            if (auto* tabs = t.steuer<ui::TabControl>(w, QStringLiteral("SStab")))
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
            settle();
            t.klicken(w, QStringLiteral("cmdHinzufuegen"));
        } });
    // The credit note of the cash sale's invoice: the invoice, its line ticked, one bottle.
    f.append({ "credit note", false, "keyVerkaufGutschrift", art<sales::frmVKGutschriftAusRechnung>(), selbst,
        [](LostSession& t, QWidget* w) {
            // the cash sale's invoice, the one the list offers
            auto* rechnungen = t.steuer<ui::ListView>(w, QStringLiteral("lvRechnungen"));
            if (!rechnungen || rechnungen->rowCount() == 0) {
                t.m_fuellfehler.append(QStringLiteral("no invoice to credit"));
                return;
            }
            zeileKlicken(*rechnungen, 0);
            if (t.zeile(w, QStringLiteral("lvPositionen"), QStringLiteral("1"), 0) < 0)
                return;
            auto* liste = t.steuer<ui::ListView>(w, QStringLiteral("lvGutschriftspositionen"));
            auto* g = dynamic_cast<sales::frmVKGutschriftAusRechnung*>(w);
            if (!liste || liste->rowCount() == 0 || !g) {
                t.m_fuellfehler.append(QStringLiteral("no line to credit"));
                return;
            }
            liste->setChecked(0, true);
            settle();
            zeileKlicken(*liste, 0, true);
            if (g->mengeneditor()->isVisible()) {
                g->mengeneditor()->setText(QStringLiteral("1"));
                QTest::keyClick(g->mengeneditor()->lineEdit(), Qt::Key_Return);
            } else {
                t.m_fuellfehler.append(QStringLiteral("the quantity's editor did not open"));
            }
            settle();
        },
        [](LostSession&, QWidget* w) {
            auto* ww = dynamic_cast<ui::WorkingWindow*>(w);
            auto* liste = ww ? ww->control<ui::ListView>(QStringLiteral("lvGutschriftspositionen")) : nullptr;
            QStringList t;
            for (int r = 0; liste && r < liste->rowCount(); ++r)
                t.append((liste->isChecked(r) ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + liste->rowTexts(r).join(u'|'));
            return t.join(u'/');
        },
        [](LostSession& t, QWidget* w) { t.funktion(w, QStringLiteral("Gutschrift erstellen")); } });
    // The payment of the cash sale's invoice: the overview's row, "Zahlung buchen", 10,00 typed.
    f.append({ "payment posting", true, "keyVerkaufRechnungDrucken",
        [](QWidget* w) {
            return dynamic_cast<sales::frmVKRechnungUebersicht*>(w) && w->objectName() == u"frmVKRechnungUebersicht";
        },
        [](LostSession& t, shell::frmMDI& m, QWidget* w) -> QWidget* {
            // the cash sale's invoice
            if (t.zeile(w, QStringLiteral("lvRechnungen"), QStringLiteral("Barverkauf")) < 0
                || !t.funktion(w, QStringLiteral("Zahlung buchen")))
                return nullptr;
            return t.offen<sales::frmVKRechnungBuchen>(m);
        },
        [](LostSession& t, QWidget* w) { t.tippen(w, QStringLiteral("txtDaten(6)"), QStringLiteral("10,00")); },
        [](LostSession& t, QWidget* w) { return t.texte(w, { QStringLiteral("txtDaten(6)") }); },
        [](LostSession& t, QWidget* w) { t.funktion(w, QStringLiteral("Zahlung buchen")); } });
    // The position editor of the commission order's packing slip: its first position packed 6.
    f.append({ "packing-slip position", true, "keyPackschein", art<sales::frmPackscheinVerarbeiten>(),
        [](LostSession& t, shell::frmMDI& m, QWidget* w) -> QWidget* {
            const QString packschein = QString::number(t.nummer(
                QStringLiteral("SELECT MIN(PackscheinNr) FROM Packscheinkopf WHERE Mandant = 1 AND Verarbeitungsstatus < 60")));
            if (t.zeile(w, QStringLiteral("lvPackscheine"), packschein, 0) < 0
                || t.zeile(w, QStringLiteral("lvPositionen"), QStringLiteral("1"), 0) < 0)
                return nullptr;
            if (auto* lv = t.steuer<ui::ListView>(w, QStringLiteral("lvPositionen")))
                zeileKlicken(*lv, 0, true);
            return t.offen<sales::frmPackscheinPositionBearbeiten>(m);
        },
        [](LostSession& t, QWidget* w) { t.tippen(w, QStringLiteral("txtDaten(7)"), QStringLiteral("6")); },
        [](LostSession& t, QWidget* w) { return t.texte(w, { QStringLiteral("txtDaten(7)") }); },
        [](LostSession& t, QWidget* w) { t.funktion(w, QStringLiteral("Packmenge ändern")); } });
    // The stock posting: a goods receipt against the purchase order's first position, taken
    // from the goods-receipt dialog, 100 bottles in one unit, placed on an empty bin;
    // "Verbuchen" posts it.
    const auto wareneingang = [](LostSession& t, QWidget* w) {
        auto* buchung = dynamic_cast<warehouse::frmLagerbuchung*>(w);
        if (!buchung || !t.waehlenIn(w, QStringLiteral("cmbBuchungsarten"), 2, QStringLiteral("Wareneingang aus Bestellung")))
            return;
        if (auto* c = t.steuer<ui::LookupCombo>(w, QStringLiteral("cmbLieferanten"))) {
            c->setValue(lieferant);
            Q_EMIT c->clicked();
            settle();
        }
        t.imDialog(w, QStringLiteral("cmdSuchen(0)"), [&](QWidget& dialog) {
            auto* liste = dialog.findChild<warehouse::frmBestellpositionenLager*>();
            auto* lv = liste ? liste->control<ui::ListView>(QStringLiteral("lvPositionen")) : nullptr;
            if (lv && lv->rowCount() > 0)
                zeileKlicken(*lv, 0, true);
            else
                t.m_fuellfehler.append(QStringLiteral("the goods-receipt dialog lists no position"));
        });
        t.tippen(w, QStringLiteral("txtDaten(8)"), QStringLiteral("100"));
        t.tippen(w, QStringLiteral("txtDaten(9)"), QStringLiteral("1"));
        if (auto* b = w->findChild<QAbstractButton*>(QStringLiteral("cmdChargennummer")); b && b->isVisible() && b->isEnabled())
            t.klicken(w, QStringLiteral("cmdChargennummer"));
        if (!t.klicken(w, QStringLiteral("cmdUebernehmen(0)")))
            return;
        if (auto* zonen = t.steuer<ui::LookupCombo>(w, QStringLiteral("cmbLagerzonen"))) {
            zonen->setListIndex(0);
            settle();
        }
        // an empty bin, else one the article lies on already
        t.klicken(w, QStringLiteral("optStellplatz(0)"));
        auto* plaetze = t.steuer<ui::ListView>(w, QStringLiteral("lvStellplaetze"));
        if (plaetze && plaetze->rowCount() == 0)
            t.klicken(w, QStringLiteral("optStellplatz(1)"));
        if (!plaetze || plaetze->rowCount() == 0) {
            t.m_fuellfehler.append(QStringLiteral("no empty bin offered"));
            return;
        }
        // dragged with the mouse onto the row
        std::unique_ptr<QMimeData> daten(buchung->StellplatzZiehen(0));
        if (!daten || !buchung->StellplatzAblegen(0, *daten))
            t.m_fuellfehler.append(QStringLiteral("the unit was not placed on the bin"));
        settle();
    };
    f.append({ "stock posting", false, "keyLagerbuchungen", art<warehouse::frmLagerbuchung>(), selbst, wareneingang,
        [](LostSession&, QWidget* w) {
            auto* ww = dynamic_cast<ui::WorkingWindow*>(w);
            auto* liste = ww ? ww->control<ui::ListView>(QStringLiteral("lvEinlagern")) : nullptr;
            QStringList t;
            for (int r = 0; liste && r < liste->rowCount(); ++r)
                t.append(liste->rowTexts(r).join(u'|'));
            return t.join(u'/');
        },
        [](LostSession& t, QWidget* w) { t.klicken(w, QStringLiteral("cmdVerbuchen")); } });
    // The goods-receipt dialog: the posting type and the supplier chosen, a position taken in
    // the dialog on an ended session; once the server answers it is taken and "Übernehmen"
    // writes the scratch row.
    const auto bestellungWaehlen = [](LostSession& t, QWidget* w) {
        if (!t.waehlenIn(w, QStringLiteral("cmbBuchungsarten"), 2, QStringLiteral("Wareneingang aus Bestellung")))
            return;
        if (auto* c = t.steuer<ui::LookupCombo>(w, QStringLiteral("cmbLieferanten"))) {
            c->setValue(lieferant);
            Q_EMIT c->clicked();
            settle();
        }
    };
    f.append({ "goods-receipt dialog", true, "keyLagerbuchungen", art<warehouse::frmLagerbuchung>(), selbst, bestellungWaehlen,
        [](LostSession& t, QWidget* w) {
            return t.texte(w, { QStringLiteral("cmbBuchungsarten"), QStringLiteral("cmbLieferanten") });
        },
        [](LostSession& t, QWidget* w) {
            t.imDialog(w, QStringLiteral("cmdSuchen(0)"), [&](QWidget& dialog) {
                auto* liste = dialog.findChild<warehouse::frmBestellpositionenLager*>();
                auto* lv = liste ? liste->control<ui::ListView>(QStringLiteral("lvPositionen")) : nullptr;
                if (lv && lv->rowCount() > 0)
                    zeileKlicken(*lv, 0, true);
            });
            t.klicken(w, QStringLiteral("cmdUebernehmen(0)"));
        },
        { { "a position taken in the goods-receipt dialog", [](LostSession& t, QWidget* w) {
               // the dialog opens on a session that answers, from the receipt's tab; the
               // session ends while it is shown
               t.verbindungBenutzt();
               if (auto* tabs = t.steuer<ui::TabControl>(w, QStringLiteral("SSTab")))
                   QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
               settle();
               t.imDialog(w, QStringLiteral("cmdSuchen(0)"), [&](QWidget& dialog) {
                   auto* liste = dialog.findChild<warehouse::frmBestellpositionenLager*>();
                   auto* lv = liste ? liste->control<ui::ListView>(QStringLiteral("lvPositionen")) : nullptr;
                   if (!lv || lv->rowCount() == 0 || !t.sitzungBeenden()) {
                       t.m_fuellfehler.append(QStringLiteral("the goods-receipt dialog lists no position"));
                       return;
                   }
                   t.dialogs.noted.clear();
                   zeileKlicken(*lv, 0, true);
               });
           } } } });
    // The supplier invoice's payment: its row in the overview chosen; the payment dialog is
    // modal, its steps (and the save) open it with the server answering and end the session
    // while it is shown.
    const auto lieferantenzahlung = [](const QString& betrag, bool beenden) {
        return [betrag, beenden](LostSession& t, QWidget* w) {
            // the dialog opens on a session that answers
            t.verbindungBenutzt();
            t.imDialog(w, QStringLiteral("cmdAusfuehren"), [&](QWidget& dialog) {
                auto* box = dialog.findChild<ui::LookupCombo*>(QStringLiteral("cmbFunktion"));
                auto* betragsfeld = dialog.findChild<ui::TextBase*>(QStringLiteral("txtDaten(6)"));
                if (!box || !betragsfeld) {
                    t.m_fuellfehler.append(QStringLiteral("the payment dialog has no function box or amount"));
                    return;
                }
                betragsfeld->setText(betrag);
                Q_EMIT betragsfeld->focusOut();
                settle();
                if (beenden) {
                    if (!t.sitzungBeenden())
                        return;
                    t.dialogs.noted.clear();
                    t.dialogs.ja = true;
                }
                box->setValue(QStringLiteral("3"));
                t.klicken(&dialog, QStringLiteral("cmdAusfuehren"));
            });
        };
    };
    f.append(
        { "supplier payment booking", false, "keyEinkaufRechnungUebersicht", art<purchasing::frmEKRechnungUebersicht>(), selbst,
            [](LostSession& t, QWidget* w) {
                if (t.zeile(w, QStringLiteral("lvRechnungen"), QStringLiteral("LR-4711")) < 0)
                    return;
                if (auto* box = t.steuer<ui::LookupCombo>(w, QStringLiteral("cmbFunktion"))) {
                    box->setValue(QStringLiteral("6"));
                    settle();
                }
            },
            [](LostSession&, QWidget* w) {
                auto* ww = dynamic_cast<ui::WorkingWindow*>(w);
                auto* lv = ww ? ww->control<ui::ListView>(QStringLiteral("lvRechnungen")) : nullptr;
                return lv && lv->selectedRow() >= 0 ? lv->rowTexts(lv->selectedRow()).join(u'|') : QString();
            },
            [lieferantenzahlung](LostSession& t, QWidget* w) {
                if (auto* box = t.steuer<ui::LookupCombo>(w, QStringLiteral("cmbFunktion")))
                    box->setValue(QStringLiteral("6"));
                lieferantenzahlung(QStringLiteral("10,00"), false)(t, w);
            },
            { { "the payment posted in the payment dialog", [lieferantenzahlung](LostSession& t, QWidget* w) {
                   if (auto* box = w->findChild<ui::LookupCombo*>(QStringLiteral("cmbFunktion")))
                       box->setValue(QStringLiteral("6"));
                   lieferantenzahlung(QStringLiteral("10,00"), true)(t, w);
               } } } });
    // The stocktaking's selection: the first zone of the first warehouse, its first bin ticked
    // and taken over, ready for "Starten".
    const auto inventurAuswahl = [](LostSession& t, QWidget* w) {
        for (const char* box : { "cmbLager", "cmbLagerbereiche", "cmbLagerzonen" })
            if (auto* c = t.steuer<ui::LookupCombo>(w, QString::fromLatin1(box))) {
                c->setValue(1);
                Q_EMIT c->clicked();
                settle();
            }
        auto* bestand = t.steuer<ui::ListView>(w, QStringLiteral("lvStellplaetze"));
        if (!bestand || bestand->rowCount() == 0) {
            t.m_fuellfehler.append(QStringLiteral("no bin to count"));
            return;
        }
        bestand->setChecked(0, true);
        settle();
        t.klicken(w, QStringLiteral("cmdUebernehmen"));
    };
    // The stocktaking's counts: started with the server answering (the window then works on a
    // connection of its own, which the server ends as well), the first unit counted 1;
    // "Durchführen" books the counts. Opened again, the window continues the same stocktaking.
    f.append({ "stocktaking count", true, "keyInventur", art<warehouse::frmInventur>(),
        [inventurAuswahl](LostSession& t, shell::frmMDI&, QWidget* w) -> QWidget* {
            auto* inventur = dynamic_cast<warehouse::frmInventur*>(w);
            if (!inventur)
                return nullptr;
            if (t.m_inventurID != 0) {
                if (!inventur->Fortsetzen(t.m_inventurID))
                    t.m_fuellfehler.append(QStringLiteral("the stocktaking was not continued"));
            } else {
                inventurAuswahl(t, w);
                t.klicken(w, QStringLiteral("cmdStarten"));
                t.m_inventurID = inventur->inventurID();
            }
            settle();
            return inventur->gestartet() ? w : nullptr;
        },
        [](LostSession& t, QWidget* w) {
            t.karte(w, QStringLiteral("Bestandkorrektur durchführen / Abschliessen"));
            auto* korrektur = t.steuer<ui::ListView>(w, QStringLiteral("lvBestandKorrektur"));
            if (!korrektur || korrektur->rowCount() == 0) {
                t.m_fuellfehler.append(QStringLiteral("no unit to count"));
                return;
            }
            zeileKlicken(*korrektur, 0, true);
            auto* editor = t.steuer<ui::TextBox>(w, QStringLiteral("txtDaten(0)"));
            if (!editor || !editor->isVisibleTo(w)) {
                t.m_fuellfehler.append(QStringLiteral("the count's editor did not open"));
                return;
            }
            QLineEdit* zeile = editor->findChild<QLineEdit*>();
            zeile->selectAll();
            QTest::keyClicks(zeile, QStringLiteral("1"));
            QTest::keyClick(zeile, Qt::Key_Return);
            settle();
        },
        [](LostSession&, QWidget* w) {
            auto* ww = dynamic_cast<ui::WorkingWindow*>(w);
            auto* liste = ww ? ww->control<ui::ListView>(QStringLiteral("lvBestandKorrektur")) : nullptr;
            QStringList t;
            for (int r = 0; liste && r < liste->rowCount(); ++r)
                t.append(liste->rowTexts(r).join(u'|'));
            return t.join(u'/');
        },
        [](LostSession& t, QWidget* w) {
            t.karte(w, QStringLiteral("Bestandkorrektur durchführen / Abschliessen"));
            t.klicken(w, QStringLiteral("cmdDurchfuehren"));
        } });
    // The stocktaking closed: the counts booked with the server answering ("Durchführen"), which
    // offers "Abschließen"; once the server answers again "Abschließen" closes it.
    f.append({ "stocktaking close", true, "keyInventur", art<warehouse::frmInventur>(),
        [erreichen = f.last().erreichen](LostSession& t, shell::frmMDI& m, QWidget* w) -> QWidget* {
            QWidget* inventur = erreichen(t, m, w);
            if (!inventur)
                return nullptr;
            t.karte(inventur, QStringLiteral("Bestandkorrektur durchführen / Abschliessen"));
            if (auto* b = inventur->findChild<QAbstractButton*>(QStringLiteral("cmdDurchfuehren")); b && b->isEnabled())
                t.klicken(inventur, QStringLiteral("cmdDurchfuehren"));
            auto* abschliessen = inventur->findChild<QAbstractButton*>(QStringLiteral("cmdAbschliessen"));
            if (!abschliessen || !abschliessen->isEnabled()) {
                t.m_fuellfehler.append(QStringLiteral("\"Abschließen\" not offered after the counts were booked"));
                return nullptr;
            }
            return inventur;
        },
        [](LostSession&, QWidget*) {},
        [](LostSession&, QWidget* w) -> QString {
            auto* b = w->findChild<QAbstractButton*>(QStringLiteral("cmdAbschliessen"));
            return QStringLiteral("cmdAbschliessen ")
                + (b && b->isEnabled() ? QStringLiteral("offered") : QStringLiteral("gone"));
        },
        [](LostSession& t, QWidget* w) {
            t.karte(w, QStringLiteral("Bestandkorrektur durchführen / Abschliessen"));
            t.klicken(w, QStringLiteral("cmdAbschliessen"));
        } });
    return f;
}

// The box a master-data window's change is typed into: the first text box of the shown row a
// person can type over that holds a text (not a number or a date), as the row shows it.
ui::TextBox* stammfeld(QWidget* w)
{
    if (!dynamic_cast<services::frame::MaintenanceWindow*>(w))
        return nullptr;
    for (ui::TextBox* b : w->findChildren<ui::TextBox*>()) {
        const QString text = b->text();
        if (!(b->objectName().startsWith(QLatin1String("txtDaten")) || b->objectName().startsWith(QLatin1String("txtArtikel")))
            || !b->isVisibleTo(w) || !b->isEnabled() || b->isLocked() || (b->lineEdit() && b->lineEdit()->isReadOnly())
            || text.trimmed().size() < 4 || !text.back().isLetter())
            continue;
        bool zahl = false;
        text.toDouble(&zahl);
        if (!zahl)
            return b;
    }
    return nullptr;
}

// A master-data window filled as its change needs it: the shown row's text box typed over (its
// last letter another), "Speichern" from the function box saves it.
LostSession::Fall LostSession::stammdaten()
{
    return { "master data", false, "", [](QWidget* w) { return stammfeld(w) != nullptr; },
        [](LostSession&, shell::frmMDI&, QWidget* w) { return w; },
        [](LostSession& t, QWidget* w) {
            ui::TextBox* b = stammfeld(w);
            if (!b) {
                t.m_fuellfehler.append(QStringLiteral("no text box of the row to type over"));
                return;
            }
            t.m_stammfeld = b->objectName();
            // The row saved as it is shown: a mandatory box the row leaves empty (the save marks
            // it yellow) is filled first (a choice's first row, a text "1"), and saved.
            const QString fehlt = services::modLogbuch::Meldung(t.session, t.db(), 11);
            for (int versuch = 0; versuch < 4; ++versuch) {
                t.dialogs.noted.clear();
                t.stammSpeichern(w);
                if (!t.dialogs.noted.contains(fehlt))
                    break;
                for (ui::TextBase* feld : w->findChildren<ui::TextBase*>()) {
                    if (feld->backColor() != ui::mandatoryYellow() || !feld->text().isEmpty() || !feld->isEnabled()
                        || feld->isLocked() || feld->objectName().isEmpty())
                        continue;
                    t.pflichtFuellen(w, feld, QStringLiteral("1"));
                }
            }
            // every mandatory box marked by the function box's entry
            auto* box = t.steuer<ui::LookupCombo>(w, QStringLiteral("cmbFunktion"));
            for (int r = 0; box && r < box->rowCount(); ++r)
                if (box->cell(r, 1).contains(QLatin1String("Pflichtfeld"))
                    || box->cell(r, 2).contains(QLatin1String("Pflichtfeld"))) {
                    box->setListIndex(r);
                    settle();
                    t.klicken(w, QStringLiteral("cmdAusfuehren"));
                    break;
                }
            t.m_stammPflicht = { t.m_stammfeld };
            for (ui::TextBase* feld : w->findChildren<ui::TextBase*>())
                if (feld->backColor() == ui::mandatoryYellow() && !feld->objectName().isEmpty()
                    && !t.m_stammPflicht.contains(feld->objectName()))
                    t.m_stammPflicht.append(feld->objectName());
            // then the change typed
            t.tippen(w, t.m_stammfeld, b->text() + QStringLiteral(" x"));
        },
        // the mandatory boxes: a step that changed one (another country empties the postcode)
        // has the window opened and typed over again
        [](LostSession& t, QWidget* w) { return t.texte(w, t.m_stammPflicht); },
        [](LostSession& t, QWidget* w) {
            t.stammSpeichern(w);
            for (ui::TextBase* b : w->findChildren<ui::TextBase*>())
                if (b->backColor() == ui::mandatoryYellow() && b->text().isEmpty())
                    t.m_fuellfehler.append(
                        QStringLiteral("empty ") + b->objectName() + QStringLiteral(" of ") + t.m_stammPflicht.join(u','));
        } };
}

// The windows of the menus in slices, each its own test suite (so each its own CTest entry, with
// a time-out of its own): slice `teil` takes every kTeile-th window of the menus' order.
constexpr int kTeile = 10;

template <class Teil> class LostSessionWindows : public LostSession {
};

template <class> struct TeileAus;
template <int... N> struct TeileAus<std::integer_sequence<int, N...>> {
    using type = ::testing::Types<std::integral_constant<int, N>...>;
};
using Teile = TeileAus<std::make_integer_sequence<int, kTeile>>::type;
TYPED_TEST_SUITE(LostSessionWindows, Teile);

TYPED_TEST(LostSessionWindows, EveryStepEndsInTheSystemsFailurePathAndTheWindowSavesAfter)
{
    this->fensterPruefen(TypeParam::value);
}

void LostSession::fensterPruefen(int teil)
{
    if (database.engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "a connection to a SQLite file is not ended from outside";
    auto m = hauptfenster(QSize(1366, 768));
    // A step that opens a modal dialog of its own is answered by closing the dialog.
    QTimer wache;
    wacheStellen(wache);
    // A handler that left the failure to the application's last net has reported it all the
    // same (the log row, message 55); they are listed at the end, and each is a fault: the
    // handler's own failure path was not taken.
    EreignisfehlerErlaubt erlaubt;
    QStringList fehler;
    const QList<MenuWindowEntry> eintraege = menuWindows(*m);
    ASSERT_FALSE(eintraege.isEmpty());
    const QList<Fall> alleFaelle = faelle();
    const Fall stammFall = stammdaten();
    const QString gespeichert = services::modLogbuch::Meldung(session, db(), 1); // "Die Änderungen wurden gespeichert."
    // every filled window is reached through the menus (in one slice or another)
    for (const Fall& f : alleFaelle) {
        bool da = false;
        for (const MenuWindowEntry& e : eintraege)
            da = da || e.key == QLatin1String(f.menue);
        if (!da)
            fehler.append(QStringLiteral("no menu entry ") + QLatin1String(f.menue)
                + QStringLiteral(" opens the window filled as \"") + QString::fromUtf8(f.name) + u'"');
    }
    QStringList erreicht; // the filled windows that were tried
    for (qsizetype nr = teil; nr < eintraege.size(); nr += kTeile) {
        const MenuWindowEntry& e = eintraege.at(nr);
        QMdiSubWindow* sub = oeffnen(*m, e);
        if (!sub)
            continue;
        const QString typ = sub->widget()->objectName();
        // The window as it opens, and each filled window reached from it.
        QList<const Fall*> laeufe { nullptr };
        bool selbstGefuellt = false;
        for (const Fall& f : alleFaelle)
            if (e.key == QLatin1String(f.menue) && !f.fuerFenster(sub->widget()))
                fehler.append(e.key + QStringLiteral(" opened ") + sub->widget()->objectName()
                    + QStringLiteral(", not the window filled as \"") + QString::fromUtf8(f.name) + u'"');
            else if (e.key == QLatin1String(f.menue)) {
                laeufe.append(&f);
                erreicht.append(QString::fromUtf8(f.name));
                // a window filled by itself is tried filled only: its steps are the same
                selbstGefuellt = selbstGefuellt || !f.dialog;
            }
        // a master-data window without a filling of its own: its shown row changed
        if (laeufe.size() == 1 && stammFall.fuerFenster(sub->widget())) {
            laeufe.append(&stammFall);
            erreicht.append(e.key + QStringLiteral(" (master data)"));
            selbstGefuellt = true;
        }
        if (selbstGefuellt)
            laeufe.removeFirst();
        for (const Fall* fall : std::as_const(laeufe)) {
            const QString name = e.key + QStringLiteral(" (") + typ + u')'
                + (fall ? QStringLiteral(", ") + QString::fromUtf8(fall->name) + QStringLiteral(" filled") : QString());
            QPointer<QWidget> w;
            QString getippt; // what the filling typed, as the window shows it
            // The window reached (and filled) with the server answering; false when not.
            const auto bereit = [&]() -> bool {
                dialogs.ja = false;
                dialogs.noted.clear();
                m_fuellfehler.clear();
                QMdiSubWindow* s = oeffnen(*m, e);
                if (!s) {
                    fehler.append(name + QStringLiteral(": not opened again"));
                    return false;
                }
                w = s->widget();
                if (fall) {
                    w = fall->erreichen(*this, *m, w);
                    if (w) {
                        fall->fuellen(*this, w);
                        getippt = fall->stand(*this, w);
                    }
                    if (!w || !m_fuellfehler.isEmpty()) {
                        fehler.append(name + QStringLiteral(": not filled: ") + m_fuellfehler.join(QStringLiteral(", "))
                            + QStringLiteral("; the messages: ") + dialogs.noted.join(QStringLiteral(" | ")));
                        return false;
                    }
                } else {
                    // the first row of each list chosen, as a person chooses the row a function
                    // entry works on
                    for (ui::ListView* lv : w->findChildren<ui::ListView*>())
                        if (lv->isVisible() && lv->rowCount() > 0 && lv->selectedRow() < 0)
                            zeileKlicken(*lv, 0);
                }
                dialogs.noted.clear();
                return true;
            };
            if (!bereit())
                continue;
            // What a person can do in it: the named buttons, the function box's entries, a
            // click and a double click on each list's first row, another row of each choice
            // box, each tab to the front.
            enum class Art { Knopf, Funktion, Zeile, Doppelklick, Wahl, Option, Karte, Eigen };
            struct Schritt {
                Art art;
                QString ziel;
                int index = 0;
                QString karte {}; // the tab control whose tab `kartenIndex` holds the button
                int kartenIndex = 0;
            };
            QList<Schritt> schritte;
            QStringList knoepfe;
            const auto knoepfeSammeln = [&](const QString& karte, int kartenIndex) {
                for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                    if (qobject_cast<ui::CommandButton*>(b) && b->isVisibleTo(w) && b->isEnabled() && !b->objectName().isEmpty()
                        && b->objectName().compare(QLatin1String("cmdAusfuehren"), Qt::CaseInsensitive) != 0
                        && !knoepfe.contains(b->objectName())) {
                        knoepfe.append(b->objectName());
                        schritte.append({ Art::Knopf, b->objectName(), 0, karte, kartenIndex });
                    }
            };
            knoepfeSammeln({}, 0);
            // the buttons of the tabs behind, each clicked with its tab brought to the front
            for (ui::TabControl* tabs : w->findChildren<ui::TabControl*>()) {
                if (tabs->objectName().isEmpty() || !tabs->isVisibleTo(w))
                    continue;
                const int vorn = tabs->currentIndex();
                for (int i = 0; i < tabs->count(); ++i)
                    if (i != vorn && tabs->isTabVisible(i) && tabs->isTabEnabled(i)) {
                        tabs->setCurrentIndex(i);
                        settle();
                        knoepfeSammeln(tabs->objectName(), i);
                    }
                tabs->setCurrentIndex(vorn);
                settle();
            }
            if (auto* box = w->findChild<ui::LookupCombo*>(QStringLiteral("cmbFunktion")))
                for (int i = 0; i < box->rowCount(); ++i)
                    schritte.append({ Art::Funktion, box->cell(i, box->boundColumn()) });
            for (ui::ListView* lv : w->findChildren<ui::ListView*>())
                if (lv->isVisibleTo(w) && lv->rowCount() > 0 && !lv->objectName().isEmpty()) {
                    schritte.append({ Art::Zeile, lv->objectName() });
                    schritte.append({ Art::Doppelklick, lv->objectName() });
                }
            for (ui::LookupCombo* c : w->findChildren<ui::LookupCombo*>())
                if (c->isVisibleTo(w) && c->isEnabled() && c->rowCount() > 1 && !c->objectName().isEmpty()
                    && c->objectName().compare(QLatin1String("cmbFunktion"), Qt::CaseInsensitive) != 0)
                    schritte.append({ Art::Wahl, c->objectName() });
            // each option button and check box shown, clicked
            for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
                if (!qobject_cast<ui::CommandButton*>(b) && b->isCheckable() && b->isVisibleTo(w) && b->isEnabled()
                    && !b->objectName().isEmpty())
                    schritte.append({ Art::Option, b->objectName() });
            for (ui::TabControl* tabs : w->findChildren<ui::TabControl*>())
                if (!tabs->objectName().isEmpty())
                    for (int i = 0; i < tabs->count(); ++i)
                        if (tabs->isTabVisible(i) && tabs->isTabEnabled(i))
                            schritte.append({ Art::Karte, tabs->objectName(), i });
            if (fall)
                for (int i = 0; i < fall->eigene.size(); ++i)
                    schritte.append({ Art::Eigen, QString::fromUtf8(fall->eigene.at(i).first), i });
            QMap<QString, QString> vorher = inhalt();
            const auto pruefen = [&](const QString& was, bool tippenBleibt) {
                dialogs.ja = false;
                const bool benutzt = verbindungBenutzt();
                for (const QString& text : std::as_const(dialogs.noted))
                    if (rohtext(text))
                        fehler.append(name + QStringLiteral(" ") + was + QStringLiteral(": the driver's text shown: ") + text);
                if (benutzt && dialogs.noted.isEmpty())
                    fehler.append(name + QStringLiteral(" ") + was
                        + QStringLiteral(": the ended session met without a word; the log book: ") + logbuch());
                const QMap<QString, QString> nachher = inhalt();
                // a save claimed that wrote nothing
                if (dialogs.noted.contains(gespeichert) && unterschiede(vorher, nachher).isEmpty())
                    fehler.append(name + QStringLiteral(" ") + was + QStringLiteral(": \"") + gespeichert
                        + QStringLiteral("\" said, nothing written"));
                // A step that met no ended session and said nothing went through on a connection
                // the window opened afresh (one of its own): the server answers a new session.
                const bool frisch = !benutzt && dialogs.noted.isEmpty();
                if (const QStringList anders = unterschiede(vorher, nachher); frisch) {
                    vorher = nachher;
                } else if (!anders.isEmpty()) {
                    fehler.append(name + QStringLiteral(" ") + was + QStringLiteral(": written on the ended session: ")
                        + anders.join(QStringLiteral(", ")) + QStringLiteral("; the messages: ")
                        + dialogs.noted.join(QStringLiteral(" | ")));
                    vorher = nachher;
                }
                if (fall && w && tippenBleibt && benutzt && fall->stand(*this, w) != getippt)
                    fehler.append(name + QStringLiteral(" ") + was + QStringLiteral(": what was typed is lost: ") + getippt
                        + QStringLiteral(" became ") + fall->stand(*this, w));
            };
            for (const Schritt& s : std::as_const(schritte)) {
                // a step that closed the window, or (filled) changed what was typed, finds it
                // opened and filled again
                if (!w || (fall && fall->stand(*this, w) != getippt)) {
                    if (!bereit())
                        break;
                    vorher = inhalt();
                }
                dialogs.noted.clear();
                if (!sitzungBeenden()) {
                    fehler.append(name + QStringLiteral(": the session was not ended"));
                    break;
                }
                // every question answered "Ja": what a question guards is tried
                dialogs.ja = true;
                QString was;
                switch (s.art) {
                case Art::Knopf:
                    was = s.ziel;
                    if (auto* tabs = s.karte.isEmpty() ? nullptr : w->findChild<ui::TabControl*>(s.karte)) {
                        // the tab brought to the front with the server answering, then ended again
                        verbindungBenutzt();
                        tabs->setCurrentIndex(s.kartenIndex);
                        settle();
                        dialogs.noted.clear();
                        if (!sitzungBeenden())
                            break;
                    }
                    if (auto* b = w->findChild<QAbstractButton*>(s.ziel); b && b->isVisible() && b->isEnabled())
                        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
                    break;
                case Art::Funktion:
                    was = QStringLiteral("entry ") + s.ziel;
                    if (auto* box = w->findChild<ui::LookupCombo*>(QStringLiteral("cmbFunktion"))) {
                        box->setValue(s.ziel);
                        if (auto* los = w->findChild<QAbstractButton*>(QStringLiteral("cmdAusfuehren")); los && los->isEnabled())
                            QTest::mouseClick(los, Qt::LeftButton, {}, los->rect().center());
                    }
                    break;
                case Art::Zeile:
                case Art::Doppelklick:
                    was = (s.art == Art::Zeile ? QStringLiteral("click on ") : QStringLiteral("double click on ")) + s.ziel;
                    if (auto* lv = w->findChild<ui::ListView*>(s.ziel); lv && lv->isVisible() && lv->rowCount() > 0)
                        zeileKlicken(*lv, 0, s.art == Art::Doppelklick);
                    break;
                case Art::Wahl:
                    was = QStringLiteral("choice in ") + s.ziel;
                    if (auto* c = w->findChild<ui::LookupCombo*>(s.ziel);
                        c && c->isVisible() && c->isEnabled() && c->rowCount() > 1) {
                        c->setFocus();
                        c->setListIndex((c->listIndex() + 1) % c->rowCount());
                        Q_EMIT c->clicked();
                    }
                    break;
                case Art::Option:
                    was = QStringLiteral("click on ") + s.ziel;
                    // on the box or the round button, not the caption's end
                    if (auto* b = w->findChild<QAbstractButton*>(s.ziel); b && b->isVisible() && b->isEnabled())
                        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, b->height() / 2));
                    break;
                case Art::Karte:
                    was = QStringLiteral("tab ") + QString::number(s.index) + QStringLiteral(" of ") + s.ziel;
                    if (auto* tabs = w->findChild<ui::TabControl*>(s.ziel); tabs && tabs->isVisible())
                        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(s.index).center());
                    break;
                case Art::Eigen:
                    was = s.ziel;
                    m_fuellfehler.clear();
                    fall->eigene.at(s.index).second(*this, w);
                    if (!m_fuellfehler.isEmpty()) {
                        fehler.append(name + QStringLiteral(" ") + was + QStringLiteral(": not done: ")
                            + m_fuellfehler.join(QStringLiteral(", ")));
                        sitzungBeenden(); // the step's own opening left a session that answers
                    }
                    break;
                }
                settle();
                pruefen(was, s.art == Art::Knopf || s.art == Art::Funktion || s.art == Art::Eigen);
            }
            // The server answers again: the filled window saves what was typed, as it stands.
            if (fall) {
                if (!w || fall->stand(*this, w) != getippt) {
                    if (bereit())
                        vorher = inhalt();
                }
                if (w) {
                    dialogs.noted.clear();
                    dialogs.ja = true;
                    m_fuellfehler.clear();
                    fall->speichern(*this, w);
                    settle();
                    dialogs.ja = false;
                    const QMap<QString, QString> nachher = inhalt();
                    for (const QString& text : std::as_const(dialogs.noted))
                        if (rohtext(text) || text == services::modLogbuch::Meldung(session, db(), 55))
                            fehler.append(name + QStringLiteral(" saved after: ") + text);
                    if (unterschiede(vorher, nachher).isEmpty())
                        fehler.append(name + QStringLiteral(": nothing saved once the server answered; ")
                            + m_fuellfehler.join(QStringLiteral(", ")) + QStringLiteral("; the messages: ")
                            + dialogs.noted.join(QStringLiteral(" | ")));
                    vorher = nachher;
                }
            }
            // Closing the window on an ended session; a question whether to save what was
            // typed is answered "Ja", and the session ends once more while it is shown, so
            // that the save meets it: the window then stays open with what was typed.
            if (w) {
                dialogs.noted.clear();
                if (sitzungBeenden()) {
                    dialogs.ja = true;
                    bool gefragt = false;
                    dialogs.beiFrage = [&] {
                        gefragt = true;
                        verbindungBenutzt();
                        sitzungBeenden();
                    };
                    for (QMdiSubWindow* s : m->mdiArea()->subWindowList())
                        if (s->widget() == w)
                            s->close();
                    settle();
                    dialogs.beiFrage = nullptr;
                    const QMap<QString, QString> davor = vorher;
                    pruefen(QStringLiteral("closing"), false);
                    if (gefragt && !w && unterschiede(davor, inhalt()).isEmpty())
                        fehler.append(name
                            + QStringLiteral(" closing: the window closed without saving what was typed; the "
                                             "messages: ")
                            + dialogs.noted.join(QStringLiteral(" | ")));
                }
            }
            m->mdiArea()->closeAllSubWindows();
            settle();
        }
        // The server answers again: the window opens and works as before.
        dialogs.noted.clear();
        dialogs.ja = false;
        if (!oeffnen(*m, e))
            fehler.append(e.key + QStringLiteral(": not opened again"));
        for (const QString& text : std::as_const(dialogs.noted))
            if (rohtext(text) || text == services::modLogbuch::Meldung(session, db(), 55))
                fehler.append(e.key + QStringLiteral(" opened again: ") + text);
    }
    m->mdiArea()->closeAllSubWindows();
    settle();
    m_wache = nullptr;
    if (!erreicht.isEmpty())
        std::cout << "filled: " << erreicht.join(QStringLiteral(", ")).toStdString() << std::endl;
    QStringList netz = erlaubt.gemeldet();
    netz.removeDuplicates();
    if (!netz.isEmpty())
        std::cout << "reported by the application's last net: " << netz.join(QStringLiteral(", ")).toStdString() << std::endl;
    EXPECT_TRUE(netz.isEmpty()) << "left to the application's last net: " << netz.join(QStringLiteral(", ")).toStdString();
    fehler.removeDuplicates();
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

} // namespace
} // namespace tarvik::test
