// A row that another workstation deleted while a window showed it: the window's save writes it
// again as a new row with what was typed, and shows the save's message and, where the window
// says so, message 1 after it. A row another workstation changed meanwhile keeps that change:
// message 4, nothing written, on the first click and on every click after it. A document window
// whose mark another workstation took over (or that was released) saves nothing of the document,
// nor does the order's reservation window opened from it, and names who holds it. One table over
// the windows that write such rows and lines (the warehouse window's areas and zones have theirs
// in warehouse/test_structure_demo), on the demo database (`tabrix demo`), the second
// workstation on a connection of its own. Both engines.
#include "articles/artikelstamm/frmArtikelstamm.h"
#include "articles/frmGebinde.h"
#include "articles/frmLieferantenartikelstamm.h"
#include "articles/frmPreislisten.h"
#include "articles/stueckliste/frmStueckliste.h"
#include "codetables/CodeTableFixture.h"
#include "codetables/Windows.h"
#include "db/Sessions.h"
#include "purchasing/bestellung/frmBestellung.h"
#include "sales/angebot/frmAngebot.h"
#include "sales/auftrag/frmAuftrag.h"
#include "sales/kontrakte/frmKontrakte.h"
#include "sales/reservierung/frmAuftragReservierung.h"
#include "sales/reservierung/modReservierung.h"
#include "services/document/Verarbeitungsstatus.h"
#include "services/frame/LineTable.h"
#include "services/modLogbuch.h"
#include "shell/DemoData.h"
#include "shell/login/modLogin.h"
#include "ui/Buttons.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "ui/TabControl.h"
#include "ui/TreeView.h"

#include <QDate>
#include <functional>
#include <tuple>

namespace tarvik::test {
namespace {

using services::frame::LineTable;
using services::frame::MaintenanceWindow;

class RowsGone : public CodeTableTest {
protected:
    RowsGone()
    {
        const shell::DemoData::Result demo = shell::DemoData::create(db(), QStringLiteral("Demo-Kennwort-1"));
        EXPECT_TRUE(demo.created);
        std::tie(session.lngMandant, session.lngStandort, session.lngPersonalID)
            = std::tuple { demo.mandant, demo.standort, demo.personalId };
    }

public:
    QString meldung(int nummer) { return services::modLogbuch::Meldung(session, db(), nummer); }
    // Another workstation: its own connection, its own unit of work.
    void zweiterPlatz(const QString& sql, const QVariantList& params)
    {
        try {
            const std::shared_ptr<db::Database> zweite = db().openSecond();
            db::UnitOfWork unit(*zweite);
            EXPECT_GE(unit.exec(sql, params), 1) << sql.toStdString();
            unit.commit();
        } catch (const std::exception& e) {
            FAIL() << sql.toStdString() << ": " << e.what();
        }
    }
    QVariant wert(const QString& sql, const QVariantList& params = {}) { return db().scalar(sql, params); }
    void tab(const QString& control, int index) { window->control<ui::TabControl>(control)->setCurrentIndex(index); }

    using CodeTableTest::context;
    using CodeTableTest::db;
    using CodeTableTest::dialogs;
    using CodeTableTest::exec;
    using CodeTableTest::function;
    using CodeTableTest::logRows;
    using CodeTableTest::session;
    using CodeTableTest::set;
    using CodeTableTest::show;
    using CodeTableTest::text;
    using CodeTableTest::type;
    using CodeTableTest::typeAndLeave;
    using CodeTableTest::window;
};

// One window's row: how the window comes to show it with the new value typed, where the row is
// (its table and the condition that finds it), the column typed and its value, the value another
// workstation writes into it instead, how the window saves, and the messages of a save that
// writes the deleted row again.
struct Fall {
    const char* name;
    std::function<void(RowsGone&)> zeigen; // ends with the row shown or chosen and `getippt` typed
    std::function<void(RowsGone&)> speichern;
    const char* tabelle;
    std::function<std::pair<QString, QVariantList>(RowsGone&)> zeile; // "Mandant = ? AND ...", values
    const char* spalte;
    const char* getippt; // the value the column holds after the save ("." decimals)
    const char* dort; // what another workstation wrote into the column
    QList<int> meldungen;
};

// --- the article window: one case per tab that keeps a row beside the article ------------------

// "Aceton technisch, Kanister 10 l": purchase, sales, stock, packing and dangerous-goods rows
const QString kArtikel = QStringLiteral("10010");

// An article with a stock row and no stock (a stock row with stock units cannot be deleted).
const QString kOhneBestand = QStringLiteral("LEER-1");

void ohneBestand(RowsGone& t)
{
    t.exec(QStringLiteral("INSERT INTO Artikelstamm (Mandant, ArtikelNr, ArtikelbezKurz, PreiseinheitID, MengeneinheitID, "
                          "LagerJN) VALUES (1, ?, 'Ohne Bestand', 1, 1, 1)"),
        { kOhneBestand });
    t.exec(QStringLiteral("INSERT INTO ArtikelstammLager (Mandant, ArtikelNr, ChargeJN, StandortID, LagerID, LagerbereichID, "
                          "DispoJN, DispositionsschluesselID, Mindestbestand, Meldebestand, Maximalbestand, LagerklasseID) "
                          "SELECT Mandant, ?, 0, StandortID, LagerID, LagerbereichID, DispoJN, DispositionsschluesselID, "
                          "Mindestbestand, Meldebestand, Maximalbestand, LagerklasseID FROM ArtikelstammLager WHERE Mandant = 1 "
                          "AND ArtikelNr = ?"),
        { kOhneBestand, kArtikel });
}

std::function<void(RowsGone&)> artikelTab(int tab, const char* box, const char* text, const QString& artikel = kArtikel)
{
    return [=](RowsGone& t) {
        if (artikel == kOhneBestand)
            ohneBestand(t);
        auto& w = t.show(new articles::artikelstamm::frmArtikelstamm(t.context()), QStringLiteral("frmArtikelstamm"), false);
        ASSERT_TRUE(w.Datensatzsuchen(artikel));
        t.tab(QStringLiteral("SSTab"), tab);
        // the boxes the tab requires that the demo leaves empty: their first entry
        for (const char* name : { "cmbKostentraeger", "cmbKostenstelle" }) {
            auto* c = w.control<ui::LookupCombo>(QString::fromLatin1(name));
            if (tab == 3 && !c->hasValue() && c->rowCount() > 0)
                c->setListIndex(0);
        }
        t.type(QString::fromLatin1(box), QString::fromLatin1(text));
    };
}

// The row of the article the window shows.
std::pair<QString, QVariantList> artikelZeile(RowsGone& t)
{
    return { QStringLiteral("Mandant = 1 AND ArtikelNr = ?"), { t.text(QStringLiteral("txtArtikel(0)")) } };
}

void funktion1(RowsGone& t)
{
    t.window->Ausfuehren(QStringLiteral("1"));
}

// --- the supplier article and its scale rows ----------------------------------------------------

const QString kLieferantenArtikel = QStringLiteral("10030"); // "Glasreiniger, Flasche 1 l"
const QString kLieferant = QStringLiteral("70002"); // its supplier

// The demo supplier's row for the article, opened from the supplier window (edit mode).
void lieferantenartikel(RowsGone& t)
{
    const QString nr
        = t.wert(QStringLiteral("SELECT ArtikelNrLieferant FROM ArtikelstammLieferant WHERE Mandant = 1 AND LieferantID = ? "
                                "AND ArtikelNr = ?"),
               { kLieferant, kLieferantenArtikel })
              .toString();
    ASSERT_FALSE(nr.isEmpty());
    auto* w = new articles::frmLieferantenartikelstamm(t.context());
    t.window.reset(w);
    w->Aufruf(false, kLieferant, nr);
    ASSERT_TRUE(w->zeigtDatensatz());
}

std::pair<QString, QVariantList> lieferantenZeile(RowsGone&)
{
    return { QStringLiteral("Mandant = 1 AND LieferantID = ? AND ArtikelNr = ?"), { kLieferant, kLieferantenArtikel } };
}

// A list row of the window's line table clicked, as a person chooses it.
void zeileKlicken(RowsGone& t, int table, int row)
{
    const LineTable& lines = t.window->settings().lineTables.at(table);
    auto* liste = t.window->control<ui::ListView>(lines.listView);
    ASSERT_GT(liste->rowCount(), row);
    liste->setSelectedRow(row);
    Q_EMIT liste->rowClicked(row);
    ASSERT_FALSE(t.window->chosenLine(table).isEmpty());
}

// --- document windows: a head with one position, made in the window ----------------------------

void auftragskopf(RowsGone& t)
{
    t.set(QStringLiteral("cmbKunden"), QStringLiteral("1"));
    t.set(QStringLiteral("cmbKundeLieferadressen"),
        t.wert(QStringLiteral("SELECT MIN(LieferadressID) FROM KundenLieferadressen WHERE Mandant = 1 AND KundenID = 1"))
            .toString());
    t.set(QStringLiteral("cmbLager"), QStringLiteral("1"));
    t.set(QStringLiteral("cmbKundenArtikel"), QStringLiteral("10010"));
    t.typeAndLeave(QStringLiteral("txtDaten(12)"), QStringLiteral("20"));
}

void angebotskopf(RowsGone& t)
{
    t.set(QStringLiteral("cmbInteressenten"),
        t.wert(QStringLiteral("SELECT MIN(InteressentenID) FROM Interessenten WHERE Mandant = 1")).toString());
    t.set(QStringLiteral("txtDatum"), QDate::currentDate().addDays(3).toString(QStringLiteral("dd.MM.yyyy")));
    t.set(QStringLiteral("cmbArtikelKasse"), QStringLiteral("10010"));
    t.type(QStringLiteral("txtDaten(6)"), QStringLiteral("20"));
    t.set(QStringLiteral("cmbPreiseinheit"), QStringLiteral("1"));
    t.type(QStringLiteral("txtDaten(8)"), QStringLiteral("24,90"));
}

void bestellkopf(RowsGone& t)
{
    MaintenanceWindow& w = *t.window;
    w.control<ui::LookupCombo>(QStringLiteral("cmbLieferanten"))->setValue(QStringLiteral("70001"));
    ASSERT_TRUE(w.control<ui::LookupCombo>(QStringLiteral("cmbLieferanten"))->hasValue());
    for (const char* name :
        { "cmbLieferadressen", "cmbBestellarten", "cmbZahlungsarten", "cmbZahlungsbedingungen", "cmbTourSpeditionen" }) {
        auto* c = w.control<ui::LookupCombo>(QString::fromLatin1(name));
        if (!c->hasValue() && c->rowCount() > 0)
            c->setListIndex(0);
    }
    w.control<ui::LookupCombo>(QStringLiteral("cmbLieferantenArtikel"))->setValue(QStringLiteral("10020"));
    ASSERT_TRUE(w.control<ui::LookupCombo>(QStringLiteral("cmbLieferantenArtikel"))->hasValue());
    w.control<ui::TextBase>(QStringLiteral("txtDaten(8)"))->setText(QStringLiteral("20"));
    w.control<ui::LookupCombo>(QStringLiteral("cmbLager"))->setValue(QStringLiteral("1"));
}

// The document window made, its head and first position saved, the position chosen again from
// the list and its quantity typed over.
std::function<void(RowsGone&)> beleg(std::function<MaintenanceWindow*(const services::frame::WindowContext&)> make,
    const char* name, std::function<void(RowsGone&)> kopfUndPosition, const char* mengeBox)
{
    return [=](RowsGone& t) {
        MaintenanceWindow& w = t.show(make(t.context()), QString::fromLatin1(name), true);
        const int lines = w.settings().documentLines();
        ASSERT_GE(lines, 0);
        kopfUndPosition(t);
        ASSERT_TRUE(w.saveLine(lines)) << t.dialogs.lastText().toStdString();
        auto* liste = w.control<ui::ListView>(w.settings().lineTables.at(lines).listView);
        ASSERT_EQ(liste->rowCount(), 1);
        Q_EMIT liste->rowDoubleClicked(0);
        ASSERT_EQ(w.chosenNumber(lines), 1);
        t.type(QString::fromLatin1(mengeBox), QStringLiteral("25"));
    };
}

void positionSpeichern(RowsGone& t)
{
    t.window->saveLine(t.window->settings().documentLines());
}

// The first position of the document the window shows.
std::pair<QString, QVariantList> erstePosition(RowsGone& t)
{
    const LineTable& lines = t.window->settings().lineTables.at(t.window->settings().documentLines());
    const services::frame::DocumentKey key = t.window->belegSchluessel();
    return { QStringLiteral("Mandant = ? AND ") + lines.keyFromHead.at(1).first + QStringLiteral(" = ? AND ") + lines.numberColumn
            + QStringLiteral(" = 1"),
        { key.mandant, key.nummer } };
}

const Fall kFaelle[] = {
    // the article window's tabs: the purchase and stock rows are confirmed once, the others twice
    { "Artikel Einkauf", artikelTab(2, "txtAnkommendeWare(0)", "7"), funktion1, "ArtikelstammEinkauf", artikelZeile,
        "Unterlieferung", "7", "3", { 0 } },
    { "Artikel Verkauf", artikelTab(3, "txtVKPreis(2)", "12,34"), funktion1, "ArtikelstammVerkauf", artikelZeile, "VKPreis1",
        "12.34", "3", { 0, 1 } },
    { "Artikel Lager", artikelTab(4, "txtLagerbestand(0)", "17", kOhneBestand), funktion1, "ArtikelstammLager", artikelZeile,
        "Mindestbestand", "17", "3", { 0 } },
    { "Artikel Packmittel", artikelTab(5, "txtStapelgewicht(2)", "6"), funktion1, "ArtikelstammPackmittel", artikelZeile,
        "AnzahlLagen", "6", "3", { 0, 1 } },
    { "Artikel Sicherheit", artikelTab(6, "txtGGVSSatzaufbau", "UN 1824 hier"), funktion1, "ArtikelstammSicherheit", artikelZeile,
        "Satzbau", "UN 1824 hier", "dort", { 0, 1 } },
    // one of a supplier article's scale rows (which the window has always written again), and
    // the supplier article itself
    { "Lieferantenartikel Staffel",
        [](RowsGone& t) {
            t.exec(QStringLiteral("INSERT INTO ArtikelstammLieferantStaffel (Mandant, LieferantID, ArtikelNr, AbMenge, BisMenge, "
                                  "Preis) VALUES (1, ?, ?, 1, 10, 3)"),
                { kLieferant, kLieferantenArtikel });
            lieferantenartikel(t);
            t.tab(QStringLiteral("tabLieferantenartikel"), 1);
            zeileKlicken(t, 0, 0);
            t.type(QStringLiteral("txtDaten(10)"), QStringLiteral("2,75"));
        },
        funktion1, "ArtikelstammLieferantStaffel",
        [](RowsGone& t) {
            auto [where, params] = lieferantenZeile(t);
            return std::pair { QString(where + QStringLiteral(" AND AbMenge = 1 AND BisMenge = 10")), params };
        },
        "Preis", "2.75", "9", { 0 } },
    { "Lieferantenartikel",
        [](RowsGone& t) {
            lieferantenartikel(t);
            t.type(QStringLiteral("txtDaten(3)"), QStringLiteral("Kurz hier"));
        },
        funktion1, "ArtikelstammLieferant", lieferantenZeile, "ArtikelbezkurzLieferant", "Kurz hier", "dort", { 0, 1 } },
    // a price list's position (written again by its typed key)
    { "Preislistenposition",
        [](RowsGone& t) {
            auto& w = t.show(new articles::frmPreislisten(t.context()), QStringLiteral("frmPreislisten"), false);
            ASSERT_TRUE(w.zeigtDatensatz());
            t.tab(QStringLiteral("tabPreislisten"), 1);
            zeileKlicken(t, 0, 0);
            t.type(QStringLiteral("txtDaten(6)"), QStringLiteral("4,44"));
        },
        funktion1, "Preislistenposition",
        [](RowsGone& t) {
            // the chosen line's own key: article, from and to quantity
            QVariantList params { t.text(QStringLiteral("txtDaten(0)")) };
            params.append(t.window->chosenLine(0));
            return std::pair {
                QStringLiteral("Mandant = 1 AND PreislisteID = ? AND ArtikelNr = ? AND AbMenge = ? AND BisMenge = ?"), params
            };
        },
        "Preis", "4.44", "9", { 0 } },
    // a bill of materials' position (written again by the number in its box), without a message
    { "Stuecklistenposition",
        [](RowsGone& t) {
            auto& w = t.show(new articles::frmStueckliste(t.context()), QStringLiteral("frmStueckliste"), false);
            ASSERT_TRUE(w.zeigtDatensatz());
            ASSERT_EQ(w.control<ui::LookupCombo>(QStringLiteral("cmbStueckliste"))->value(), QStringLiteral("30010"));
            zeileKlicken(t, articles::frmStueckliste::kPositionen, 0);
            ASSERT_EQ(t.text(QStringLiteral("txtPos")), QStringLiteral("1"));
            t.type(QStringLiteral("txtMenge"), QStringLiteral("8,5"));
        },
        [](RowsGone& t) { QTest::mouseClick(t.window->control<ui::CommandButton>(QStringLiteral("cmdAdd")), Qt::LeftButton); },
        "StuecklistenPosition",
        [](RowsGone&) {
            return std::pair { QStringLiteral("Mandant = 1 AND StuecklistenNr = '30010' AND Version = 1 AND Variante = 'A' AND "
                                              "StuecklistenPosition = 1"),
                QVariantList {} };
        },
        "Menge", "8.5", "9", {} },
    // the documents' positions: written again under their number, without a message
    { "Auftragsposition",
        beleg([](const services::frame::WindowContext& c) -> MaintenanceWindow* { return new sales::frmAuftrag(c); },
            "frmAuftrag", auftragskopf, "txtDaten(12)"),
        positionSpeichern, "Auftragsposition", erstePosition, "Menge", "25", "99", {} },
    { "Angebotsposition",
        beleg([](const services::frame::WindowContext& c) -> MaintenanceWindow* { return new sales::frmAngebot(c); },
            "frmAngebot", angebotskopf, "txtDaten(6)"),
        positionSpeichern, "Angebotsposition", erstePosition, "Menge", "25", "99", {} },
    { "Bestellposition",
        beleg(
            [](const services::frame::WindowContext& c) -> MaintenanceWindow* {
                return new purchasing::frmBestellung(c.session, c.dialogs, c.search, c.dokumentation);
            },
            "frmBestellung", bestellkopf, "txtDaten(8)"),
        positionSpeichern, "Bestellposition", erstePosition, "Menge", "25", "99", {} },
};

QString alsText(const QVariant& v)
{
    if (const std::optional<Decimal> d = db::values::isNull(v) ? std::nullopt : Decimal::parseC(v.toString()))
        return d->toString();
    return v.toString();
}

// Deleted meanwhile: the save writes the row again with what was typed, with the window's
// messages, and nothing else of the table changes.
TEST_F(RowsGone, ARowDeletedMeanwhileIsSavedAgainWithWhatWasTyped)
{
    for (const Fall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        dialogs.clear();
        f.zeigen(*this);
        if (HasFatalFailure())
            return;
        const auto [where, params] = f.zeile(*this);
        const QString tabelle = QString::fromLatin1(f.tabelle);
        const auto anzahl = [&] {
            return wert(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle + QStringLiteral(" WHERE ") + where, params).toInt();
        };
        const qint64 alle = wert(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle).toLongLong();
        ASSERT_EQ(anzahl(), 1);
        if (tabelle == QLatin1String("ArtikelstammLieferant"))
            zweiterPlatz(QStringLiteral("DELETE FROM ArtikelstammLieferantStaffel WHERE ") + where, params);
        zweiterPlatz(QStringLiteral("DELETE FROM ") + tabelle + QStringLiteral(" WHERE ") + where, params);
        ASSERT_EQ(anzahl(), 0);

        dialogs.clear();
        f.speichern(*this);
        QStringList erwartet;
        for (int m : f.meldungen)
            erwartet << meldung(m);
        EXPECT_EQ(dialogs.messages(), erwartet);
        EXPECT_EQ(anzahl(), 1) << "the row is back";
        EXPECT_EQ(alsText(wert(QStringLiteral("SELECT ") + QString::fromLatin1(f.spalte) + QStringLiteral(" FROM ") + tabelle
                          + QStringLiteral(" WHERE ") + where,
                      params)),
            alsText(QString::fromLatin1(f.getippt)));
        EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle).toLongLong(), alle);
        window.reset();
    }
}

// Changed meanwhile (not deleted): the other workstation's change stays, message 4, nothing is
// written.
TEST_F(RowsGone, ARowChangedMeanwhileKeepsThatChange)
{
    for (const Fall& f : kFaelle) {
        SCOPED_TRACE(f.name);
        dialogs.clear();
        f.zeigen(*this);
        if (HasFatalFailure())
            return;
        const auto [where, params] = f.zeile(*this);
        const QString tabelle = QString::fromLatin1(f.tabelle);
        const QString spalte = QString::fromLatin1(f.spalte);
        const qint64 alle = wert(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle).toLongLong();
        QVariantList werte { QString::fromLatin1(f.dort) };
        werte.append(params);
        zweiterPlatz(
            QStringLiteral("UPDATE ") + tabelle + QStringLiteral(" SET ") + spalte + QStringLiteral(" = ? WHERE ") + where,
            werte);

        // The second click meets the same change: the entries typed over the row as it was read
        // never replace what the other workstation saved.
        for (int klick = 1; klick <= 2; ++klick) {
            SCOPED_TRACE(klick);
            dialogs.clear();
            f.speichern(*this);
            // The article's tabs tell it in the log writer's detailed box alone (the conflicts' own
            // table below); the others with message 4.
            if (QByteArray(f.name).startsWith("Artikel ")) {
                ASSERT_EQ(dialogs.messages().size(), 1);
                EXPECT_TRUE(dialogs.messages().first().startsWith(meldung(13)));
            } else {
                EXPECT_EQ(dialogs.messages(), QStringList { meldung(4) });
            }
            EXPECT_EQ(alsText(wert(QStringLiteral("SELECT ") + spalte + QStringLiteral(" FROM ") + tabelle
                              + QStringLiteral(" WHERE ") + where,
                          params)),
                alsText(QString::fromLatin1(f.dort)));
            EXPECT_EQ(wert(QStringLiteral("SELECT COUNT(*) FROM ") + tabelle).toLongLong(), alle);
        }
        window.reset();
    }
}

// --- what a save that meets a row changed meanwhile writes into the log book -------------------

// A code table's row as the window shows it in edit mode: one row saved in create mode first
// (the demo need not have one), then the window opened in edit mode on its first row, the name
// typed over.
std::function<void(RowsGone&)> codetabelle(const char* window, QList<std::pair<const char*, const char*>> boxen)
{
    return [=](RowsGone& t) {
        const QString name = QString::fromLatin1(window);
        t.show(codetables::createWindow(name, t.context()), name, true);
        for (const auto& [box, text] : boxen)
            t.type(QString::fromLatin1(box), QString::fromUtf8(text));
        t.function(QStringLiteral("1"));
        ASSERT_TRUE(t.window->zeigtDatensatz()) << t.dialogs.lastText().toStdString();
        t.window->Aufruf(false);
        ASSERT_TRUE(t.window->zeigtDatensatz());
        t.type(QStringLiteral("txtDaten(1)"), QStringLiteral("Neu hier"));
    };
}

std::function<std::pair<QString, QVariantList>(RowsGone&)> schluesselZeile(const char* keyColumn)
{
    return [=](RowsGone& t) {
        // a QString, not a string builder over temporaries that end with this statement
        const QString bedingung = QStringLiteral("Mandant = 1 AND ") + QString::fromLatin1(keyColumn) + QStringLiteral(" = ?");
        return std::pair { bedingung, QVariantList { t.text(QStringLiteral("txtDaten(0)")).toLongLong() } };
    };
}

struct Protokollfall {
    const char* name;
    std::function<void(RowsGone&)> zeigen; // ends with the row shown and a box typed over
    const char* tabelle;
    std::function<std::pair<QString, QVariantList>(RowsGone&)> zeile;
    const char* spalte; // the column another workstation changes meanwhile
    const char* funktion; // the log-book row the save writes
    const char* eintrag;
    bool kasten; // the log writer's detailed box
    bool meldung; // message 4 after the log-book row
};

const Protokollfall kProtokollfaelle[] = {
    // the article: each tab's own routine, the article number after the entry, the box alone
    { "Artikel", artikelTab(0, "txtArtikel(1)", "Kurz hier"), "Artikelstamm", artikelZeile, "ArtikelbezKurz",
        "ArtikelDatenAnlegenBearbeiten im Formular: frmArtikelstamm", "Fehler beim Speichern der Artikeldaten:10010", true,
        false },
    { "Artikel Einkauf", artikelTab(2, "txtAnkommendeWare(0)", "7"), "ArtikelstammEinkauf", artikelZeile, "Unterlieferung",
        "ArtikelEinkauf im Formular: frmArtikelstamm", "Fehler beim Speichern des ArtikelEinkauf:10010", true, false },
    { "Artikel Verkauf", artikelTab(3, "txtVKPreis(2)", "12,34"), "ArtikelstammVerkauf", artikelZeile, "VKPreis1",
        "ArtikelVerkauf im Formular: frmArtikelstamm", "Fehler beim Speichern des ArtikelVerkauf:10010", true, false },
    { "Artikel Lager", artikelTab(4, "txtLagerbestand(0)", "17", kOhneBestand), "ArtikelstammLager", artikelZeile,
        "Mindestbestand", "ArtikelLager im Formular: frmArtikelstamm", "Fehler beim Speichern des ArtikelLager:LEER-1", true,
        false },
    { "Artikel Packmittel", artikelTab(5, "txtStapelgewicht(2)", "6"), "ArtikelstammPackmittel", artikelZeile, "AnzahlLagen",
        "ArtikelstammPackmittel im Formular: frmArtikelstamm", "Fehler beim Speichern der ArtikelPackmittel:10010", true, false },
    { "Artikel Sicherheit", artikelTab(6, "txtGGVSSatzaufbau", "UN 1824 hier"), "ArtikelstammSicherheit", artikelZeile, "Satzbau",
        "ArtikelSicherheit im Formular: frmArtikelstamm", "Fehler beim Speichern der ArtikelSicherheit:10010", true, false },
    // the container and the bill of materials' head: the box, then message 4
    { "Gebinde",
        [](RowsGone& t) {
            t.show(new articles::frmGebinde(t.context()), QStringLiteral("frmGebinde"), false);
            ASSERT_TRUE(t.window->zeigtDatensatz());
            t.type(QStringLiteral("txtDaten(1)"), QStringLiteral("Neu hier"));
        },
        "Gebinde", schluesselZeile("GebindeID"), "Gebinde", "DatenAnlegenBearbeiten aus: frmGebinde",
        "Fehler beim Speichern der Gebinde", true, true },
    { "Stueckliste",
        [](RowsGone& t) {
            t.show(new articles::frmStueckliste(t.context()), QStringLiteral("frmStueckliste"), false);
            ASSERT_TRUE(t.window->zeigtDatensatz());
            t.type(QStringLiteral("txtDaten(1)"), QStringLiteral("Neu hier"));
        },
        "Stuecklistenkopf",
        [](RowsGone& t) {
            return std::pair { QStringLiteral("Mandant = 1 AND StuecklistenNr = ?"),
                QVariantList { t.window->control<ui::LookupCombo>(QStringLiteral("cmbStueckliste"))->value() } };
        },
        "StuecklistenBezKurz", "DatenAnlegenBearbeiten aus: frmStueckliste", "Fehler beim Speichern der Stückliste", true, true },
    // seven code tables: the box as each says, then 4, the delivery-date texts only when the
    // log-book row could not be written
    { "Anreden", codetabelle("frmAnreden", { { "txtDaten(1)", "Frau Prof." } }), "Anreden", schluesselZeile("AnredeID"), "Anrede",
        "DatenAnlegenBearbeiten aus: frmAnreden", "Fehler beim Speichern der Anreden", true, true },
    { "Abteilungen", codetabelle("frmAbteilungen", { { "txtDaten(1)", "Versand" }, { "txtDaten(2)", "Lager und Versand" } }),
        "Abteilungen", schluesselZeile("AbteilungID"), "Abteilung", "DatenAnlegenBearbeiten aus: frmAbteilungen",
        "Fehler beim Speichern der Abteilung", false, true },
    { "Aenderungsgruende",
        codetabelle("frmAenderungsgruende", { { "txtDaten(1)", "Korrektur" }, { "txtDaten(2)", "Tippfehler" } }),
        "Aenderungsgruende", schluesselZeile("AenderungsgrundID"), "Aenderungsgrund",
        "DatenAnlegenBearbeiten aus: frmAenderungsgruende", "Fehler beim Speichern der Änderungsgründe", true, true },
    { "Lieferantengruppen", codetabelle("frmLieferantengruppen", { { "txtDaten(1)", "Großhandel" } }), "Lieferantengruppen",
        schluesselZeile("LieferantengruppeID"), "Lieferantengruppe", "DatenAnlegenBearbeiten aus: frmLieferantengruppen",
        "Fehler beim Speichern der Lieferantengruppe", true, true },
    { "Liefertermintexte", codetabelle("frmLiefertermintexte", { { "txtDaten(1)", "ab Lager" } }), "Liefertermintexte",
        schluesselZeile("LiefertermintextID"), "Liefertermintext", "DatenAnlegenBearbeiten aus: frmLiefertermintexte",
        "Fehler beim Speichern der Liefertermintexte", true, false },
    { "Bestellarten", codetabelle("frmBestellarten", { { "txtDaten(1)", "Eilbestellung" }, { "txtDaten(2)", "per Kurier" } }),
        "Bestellarten", schluesselZeile("BestellartID"), "Bestellart", "DatenAnlegenBearbeiten aus: frmBestellarten",
        "Fehler beim Speichern der Bestellarten", true, true },
    { "Versandarten", codetabelle("frmVersandarten", { { "txtDaten(1)", "Spedition" } }), "Versandarten",
        schluesselZeile("VersandartID"), "Versandart", "DatenAnlegenBearbeiten aus: frmVersandarten",
        "Fehler beim Speichern der Versandarten", false, true },
};

// The newest log-book row, and what was shown since `vorher`: the detailed box first where the
// window has it, then the message.
void protokollPruefen(RowsGone& t, const Protokollfall& f, qint64 vorher)
{
    EXPECT_EQ(t.logRows(), vorher + 1);
    const db::RowSet log = t.db().query(QStringLiteral("SELECT Funktion, Eintrag FROM Logbuch ORDER BY LogbuchID DESC"));
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.first().text(QStringLiteral("Funktion")), QString::fromUtf8(f.funktion));
    EXPECT_EQ(log.first().text(QStringLiteral("Eintrag")), QString::fromUtf8(f.eintrag));
    QStringList erwartet;
    if (f.meldung)
        erwartet << t.meldung(4);
    QStringList gezeigt = t.dialogs.messages();
    if (f.kasten) {
        ASSERT_FALSE(gezeigt.isEmpty());
        EXPECT_TRUE(gezeigt.takeFirst().startsWith(t.meldung(13))) << "the detailed box";
    }
    EXPECT_EQ(gezeigt, erwartet);
}

// A save that meets its row changed by another workstation writes the log-book row the window
// (or its tab) names, with its box and message, and keeps that change.
TEST_F(RowsGone, ASaveMeetingAChangeMeanwhileWritesTheWindowsLogRow)
{
    for (const Protokollfall& f : kProtokollfaelle) {
        SCOPED_TRACE(f.name);
        dialogs.clear();
        f.zeigen(*this);
        if (HasFatalFailure())
            return;
        const auto [where, params] = f.zeile(*this);
        const QString tabelle = QString::fromLatin1(f.tabelle);
        const QString spalte = QString::fromLatin1(f.spalte);
        QVariantList werte { QStringLiteral("dort") };
        if (spalte == QLatin1String("VKPreis1") || spalte == QLatin1String("AnzahlLagen")
            || spalte == QLatin1String("Unterlieferung") || spalte == QLatin1String("Mindestbestand"))
            werte = { 3 };
        werte.append(params);
        zweiterPlatz(
            QStringLiteral("UPDATE ") + tabelle + QStringLiteral(" SET ") + spalte + QStringLiteral(" = ? WHERE ") + where,
            werte);

        // Every click meets the change again, with the same log-book row, box and message.
        for (int klick = 1; klick <= 2; ++klick) {
            SCOPED_TRACE(klick);
            const qint64 vorher = logRows();
            dialogs.clear();
            function(QStringLiteral("1"));
            protokollPruefen(*this, f, vorher);
            EXPECT_EQ(alsText(wert(QStringLiteral("SELECT ") + spalte + QStringLiteral(" FROM ") + tabelle
                              + QStringLiteral(" WHERE ") + where,
                          params)),
                alsText(werte.first()))
                << "the other workstation's change stays";
        }

        window.reset();
    }
}

// --- the heads of documents and contracts, and the marks of documents ---------------------------

using services::frame::DocumentKey;
using MakeWindow = std::function<MaintenanceWindow*(const services::frame::WindowContext&)>;

MaintenanceWindow* auftragsfenster(const services::frame::WindowContext& c)
{
    return new sales::frmAuftrag(c);
}
MaintenanceWindow* angebotsfenster(const services::frame::WindowContext& c)
{
    return new sales::frmAngebot(c);
}
MaintenanceWindow* bestellfenster(const services::frame::WindowContext& c)
{
    return new purchasing::frmBestellung(c.session, c.dialogs, c.search, c.dokumentation);
}

// A document made in its window (its head and first position saved in create mode), then opened
// to edit in a window of its own, as the control lists open it: that window holds its mark.
std::function<void(RowsGone&)> belegOeffnen(MakeWindow make, const char* name, std::function<void(RowsGone&)> kopfUndPosition)
{
    return [=](RowsGone& t) {
        MaintenanceWindow& neu = t.show(make(t.context()), QString::fromLatin1(name), true);
        kopfUndPosition(t);
        ASSERT_TRUE(neu.saveLine(neu.settings().documentLines())) << t.dialogs.lastText().toStdString();
        const DocumentKey key = neu.belegSchluessel();
        ASSERT_TRUE(key.isValid());
        t.window.reset(make(t.context()));
        t.window->Aufruf(false, key);
        ASSERT_TRUE(t.window->zeigtDatensatz());
        ASSERT_FALSE(t.window->schreibgeschuetzt()) << t.dialogs.lastText().toStdString();
    };
}

// The head of the document the window shows.
std::pair<QString, QVariantList> kopfZeile(RowsGone& t)
{
    const services::document::Belegart& art = *t.window->settings().belegart;
    const DocumentKey key = t.window->belegSchluessel();
    return { QStringLiteral("Mandant = ? AND ") + art.nummer + QStringLiteral(" = ? AND ") + art.jahr + QStringLiteral(" = ?"),
        { key.mandant, key.nummer, key.jahr } };
}

// The head saved as a person saves it: function "1" with the head's tab in front.
void kopfSpeichern(RowsGone& t)
{
    if (!t.window->settings().tabControl.isEmpty())
        t.tab(t.window->settings().tabControl, 0);
    t.function(QStringLiteral("1"));
}

// The day a date column holds ("2026-12-27").
QString datum(RowsGone& t, const QString& tabelle, const QString& spalte, const QString& where, const QVariantList& params)
{
    const db::RowSet rs = t.db().query(
        QStringLiteral("SELECT ") + spalte + QStringLiteral(" FROM ") + tabelle + QStringLiteral(" WHERE ") + where, params);
    return rs.isEmpty() ? QString() : rs.first().date(spalte).date().toString(Qt::ISODate);
}

const int kJahr = QDate::currentDate().year();

// A head's date box, the column it is saved into and the row.
struct Kopffall {
    const char* name;
    std::function<void(RowsGone&)> zeigen; // ends with the head shown in edit mode
    const char* tabelle;
    std::function<std::pair<QString, QVariantList>(RowsGone&)> zeile;
    const char* box;
    const char* spalte;
};

const Kopffall kKopffaelle[] = {
    { "Auftrag", belegOeffnen(auftragsfenster, "frmAuftrag", auftragskopf), "Auftragskopf", kopfZeile, "txtDatum(1)",
        "Liefertermin" },
    { "Angebot", belegOeffnen(angebotsfenster, "frmAngebot", angebotskopf), "Angebotskopf", kopfZeile, "txtDatum",
        "Liefertermin" },
    { "Bestellung", belegOeffnen(bestellfenster, "frmBestellung", bestellkopf), "Bestellkopf", kopfZeile, "txtDatum(0)",
        "Lieferdatum" },
    { "Kontrakt",
        [](RowsGone& t) {
            t.exec(QStringLiteral("INSERT INTO Kontrakte (Mandant, KontraktID, Kontrakt, VerkaufJN, KundenID, ArtikelNr, "
                                  "DatumVon, DatumBis, KontraktMenge, Preis, PreisProEinheitID, PreisProeinheit, "
                                  "MengeneinheitID) VALUES (1, 1, 'Rahmen', 1, 1, '10010', ?, ?, 100, 10, 1, 1, 1)"),
                { QDateTime(QDate(kJahr, 1, 1), QTime(0, 0)), QDateTime(QDate(kJahr, 12, 31), QTime(0, 0)) });
            t.show(new sales::frmKontrakte(t.context()), QStringLiteral("frmKontrakte"), false);
            ASSERT_TRUE(t.window->zeigtDatensatz());
        },
        "Kontrakte",
        [](RowsGone&) {
            return std::pair { QStringLiteral("Mandant = 1 AND KontraktID = 1"), QVariantList {} };
        },
        "txtDatum(1)", "DatumBis" },
};

// A head another workstation changed after the window showed it (the delivery date typed over in
// the window, 27.12. saved there) is refused on the first click and on the second: the other
// workstation's date stays, and so does what was typed.
TEST_F(RowsGone, AHeadChangedMeanwhileIsRefusedOnEveryClick)
{
    const QDate getippt(kJahr, 12, 23);
    const QDate dort(kJahr, 12, 27);
    for (const Kopffall& f : kKopffaelle) {
        SCOPED_TRACE(f.name);
        dialogs.clear();
        f.zeigen(*this);
        if (HasFatalFailure())
            return;
        const auto [where, params] = f.zeile(*this);
        const QString tabelle = QString::fromLatin1(f.tabelle);
        const QString spalte = QString::fromLatin1(f.spalte);
        const QString box = QString::fromLatin1(f.box);
        type(box, getippt.toString(QStringLiteral("dd.MM.yyyy")));
        QVariantList werte { QDateTime(dort, QTime(0, 0)) };
        werte.append(params);
        zweiterPlatz(
            QStringLiteral("UPDATE ") + tabelle + QStringLiteral(" SET ") + spalte + QStringLiteral(" = ? WHERE ") + where,
            werte);

        for (int klick = 1; klick <= 2; ++klick) {
            SCOPED_TRACE(klick);
            dialogs.clear();
            kopfSpeichern(*this);
            EXPECT_FALSE(dialogs.messages().isEmpty()) << "the refusal is told";
            EXPECT_FALSE(dialogs.messages().contains(meldung(1))) << dialogs.messages().join(u'|').toStdString();
            EXPECT_EQ(datum(*this, tabelle, spalte, where, params), dort.toString(Qt::ISODate))
                << "the other workstation's change stays";
            EXPECT_EQ(text(box), getippt.toString(QStringLiteral("dd.MM.yyyy"))) << "what was typed stays";
        }
        window.reset();
    }
}

// A document window, its head's date box and a text box stored when it is left.
struct Belegfall {
    const char* name;
    MakeWindow make;
    const char* fenster;
    std::function<void(RowsGone&)> kopfUndPosition;
    const char* mengeBox;
    const char* kopfBox;
    const char* kopfSpalte;
    const char* textBox; // nullptr: none
    const char* textSpalte;
    bool reservierung = false; // the position's reservation window, opened from the document window
};

const Belegfall kBelegfaelle[] = {
    { "Auftrag", auftragsfenster, "frmAuftrag", auftragskopf, "txtDaten(12)", "txtDatum(1)", "Liefertermin", "txtDaten(24)",
        "Auftragskopftext", true },
    { "Angebot", angebotsfenster, "frmAngebot", angebotskopf, "txtDaten(6)", "txtDatum", "Liefertermin", "txtDaten(9)",
        "Angebotskopftext" },
    { "Bestellung", bestellfenster, "frmBestellung", bestellkopf, "txtDaten(8)", "txtDatum(0)", "Lieferdatum", nullptr, nullptr },
};

// How the window A lost its mark to the workstation C (or to nobody): `c` is C's connection, on
// which C opens the document with `oeffnen` where it takes the mark.
struct Markenweg {
    const char* name;
    std::function<void(RowsGone&, db::Database& c, const services::document::Belegart& art, const DocumentKey& key)> weg;
    bool cOeffnet; // C holds the mark afterwards
};

const Markenweg kMarkenwege[] = {
    // an administrator's "Bearbeitung freigeben" in the control list
    { "freigegeben",
        [](RowsGone&, db::Database& c, const services::document::Belegart& art, const DocumentKey& key) {
            db::UnitOfWork unit(c);
            ASSERT_TRUE(services::document::BearbeitungFreigeben(unit, art, key).has_value());
            unit.commit();
        },
        true },
    // the server ended A's session (A's program goes on): C takes the mark over
    { "Sitzung beendet",
        [](RowsGone& t, db::Database&, const services::document::Belegart&, const DocumentKey&) {
            db::releaseSession(t.db(), t.session.lngMandant, t.session.lngLoginNr);
        },
        true },
    // A's mark older than its time: C takes it over
    { "abgelaufen",
        [](RowsGone& t, db::Database&, const services::document::Belegart& art, const DocumentKey& key) {
            t.zweiterPlatz(QStringLiteral("UPDATE ") + art.kopf
                    + QStringLiteral(" SET BearbeitungSeit = ? WHERE Mandant = ? AND ") + art.nummer + QStringLiteral(" = ? AND ")
                    + art.jahr + QStringLiteral(" = ?"),
                { QDateTime::currentDateTime().addSecs(-qint64(services::document::kBearbeitungVerfallStunden + 1) * 3600),
                    key.mandant, key.nummer, key.jahr });
        },
        true },
    // released, and the processing moved it on: nobody holds it
    { "weiterverarbeitet",
        [](RowsGone& t, db::Database& c, const services::document::Belegart& art, const DocumentKey& key) {
            {
                db::UnitOfWork unit(c);
                ASSERT_TRUE(services::document::BearbeitungFreigeben(unit, art, key).has_value());
                unit.commit();
            }
            t.zweiterPlatz(QStringLiteral("UPDATE ") + art.kopf
                    + QStringLiteral(" SET Verarbeitungsstatus = 40 WHERE Mandant = ? "
                                     "AND ")
                    + art.nummer + QStringLiteral(" = ? AND ") + art.jahr + QStringLiteral(" = ?"),
                { key.mandant, key.nummer, key.jahr });
        },
        false },
};

// Program A opens a document for editing and loses its mark (released, taken over after A's
// session ended or after its time, or released and processed further); C changes the delivery
// date and the first position's quantity. A's window saves nothing of the document — the head,
// a position, a text stored when its box is left — on the first click and on the second, each
// time with message 1384 and, where C holds it, the holder (message 1814: who, where, since
// when). Nothing typed is lost from the boxes. The order's reservation window opened from A's
// window reserves nothing and deletes no reservation (one C made under its own mark), with the
// same messages.
TEST_F(RowsGone, ADocumentWindowWithoutItsMarkSavesNothingAndNamesTheHolder)
{
    const std::shared_ptr<db::Database> c = db().openSecond();
    const qint32 cLogin = shell::modLogin::Anmelden(*c, session.lngMandant, session.lngPersonalID, QStringLiteral("PC-C"));
    const services::document::Bearbeiter cBearbeiter { session.lngPersonalID, QStringLiteral("schulz"), QStringLiteral("PC-C"),
        cLogin };
    const QDate getippt(kJahr, 12, 23);
    const QDate dort(kJahr, 12, 27);
    // the orders' types allow reserving by hand
    exec(QStringLiteral("UPDATE Auftragsarten SET ReservierenJN = 1 WHERE Mandant = 1"));
    for (const Belegfall& b : kBelegfaelle) {
        for (const Markenweg& m : kMarkenwege) {
            SCOPED_TRACE(std::string(b.name) + " / " + m.name);
            dialogs.clear();
            // A logs in at its workstation: the session its mark names is held while A's program runs.
            session.strComputer = QStringLiteral("PC-A");
            session.lngLoginNr = shell::modLogin::Anmelden(db(), session.lngMandant, session.lngPersonalID, session.strComputer);
            belegOeffnen(b.make, b.fenster, b.kopfUndPosition)(*this);
            if (HasFatalFailure())
                return;
            MaintenanceWindow& w = *window;
            const services::document::Belegart art = *w.settings().belegart;
            const DocumentKey key = w.belegSchluessel();
            const auto [kopfWo, kopfWerte] = kopfZeile(*this);
            const auto [positionWo, positionWerte] = erstePosition(*this);
            const LineTable& lines = w.settings().lineTables.at(w.settings().documentLines());

            m.weg(*this, *c, art, key);
            if (HasFatalFailure())
                return;
            QString cKennung;
            if (m.cOeffnet) {
                db::UnitOfWork unit(*c);
                const services::document::Oeffnung o = services::document::BelegOeffnen(unit, art, key, cBearbeiter);
                unit.commit();
                ASSERT_TRUE(o.geoeffnet()) << "C takes the document";
                cKennung = o.kennung;
            }
            QVariantList werte { QDateTime(dort, QTime(0, 0)) };
            werte.append(kopfWerte);
            zweiterPlatz(QStringLiteral("UPDATE ") + art.kopf + QStringLiteral(" SET ") + QString::fromLatin1(b.kopfSpalte)
                    + QStringLiteral(" = ? WHERE ") + kopfWo,
                werte);
            werte = { 99 };
            werte.append(positionWerte);
            zweiterPlatz(QStringLiteral("UPDATE ") + lines.table + QStringLiteral(" SET Menge = ? WHERE ") + positionWo, werte);
            const QString schreibt
                = c->scalar(QStringLiteral("SELECT BearbeitungKennung FROM ") + art.kopf + QStringLiteral(" WHERE ") + kopfWo,
                       kopfWerte)
                      .toString();

            // What A is told: 1384, and who holds the document now where someone does.
            const auto abgewiesen = [&] {
                EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
                const QString gezeigt = dialogs.messages().value(0);
                EXPECT_TRUE(gezeigt.startsWith(meldung(1384))) << gezeigt.toStdString();
                EXPECT_EQ(gezeigt.contains(meldung(services::document::kMeldungBearbeiter) + QStringLiteral(" schulz, PC-C, ")),
                    m.cOeffnet)
                    << gezeigt.toStdString();
            };
            const auto nichtsGeschrieben = [&] {
                EXPECT_EQ(
                    datum(*this, art.kopf, QString::fromLatin1(b.kopfSpalte), kopfWo, kopfWerte), dort.toString(Qt::ISODate));
                EXPECT_EQ(
                    alsText(wert(QStringLiteral("SELECT Menge FROM ") + lines.table + QStringLiteral(" WHERE ") + positionWo,
                        positionWerte)),
                    QStringLiteral("99"));
                if (b.textBox) {
                    EXPECT_TRUE(db::values::isNull(wert(QStringLiteral("SELECT ") + QString::fromLatin1(b.textSpalte)
                            + QStringLiteral(" FROM ") + art.kopf + QStringLiteral(" WHERE ") + kopfWo,
                        kopfWerte)));
                }
                EXPECT_EQ(
                    c->scalar(QStringLiteral("SELECT BearbeitungKennung FROM ") + art.kopf + QStringLiteral(" WHERE ") + kopfWo,
                         kopfWerte)
                        .toString(),
                    schreibt)
                    << "the mark stays C's (or nobody's)";
            };

            // the head: the delivery date typed over
            type(QString::fromLatin1(b.kopfBox), getippt.toString(QStringLiteral("dd.MM.yyyy")));
            for (int klick = 1; klick <= 2; ++klick) {
                SCOPED_TRACE(klick);
                dialogs.clear();
                kopfSpeichern(*this);
                abgewiesen();
                nichtsGeschrieben();
                EXPECT_EQ(text(QString::fromLatin1(b.kopfBox)), getippt.toString(QStringLiteral("dd.MM.yyyy")));
            }
            // a text stored when its box is left
            if (b.textBox) {
                auto* textBox = w.control<ui::TextBase>(QString::fromLatin1(b.textBox));
                ASSERT_NE(textBox, nullptr);
                textBox->setText(QStringLiteral("Von A"));
                for (int klick = 1; klick <= 2; ++klick) {
                    SCOPED_TRACE(klick);
                    dialogs.clear();
                    Q_EMIT textBox->focusOut();
                    abgewiesen();
                    nichtsGeschrieben();
                }
            }
            // the first position chosen and its quantity typed over
            auto* liste = w.control<ui::ListView>(lines.listView);
            ASSERT_GE(liste->rowCount(), 1);
            Q_EMIT liste->rowDoubleClicked(0);
            ASSERT_EQ(w.chosenNumber(w.settings().documentLines()), 1);
            type(QString::fromLatin1(b.mengeBox), QStringLiteral("25"));
            for (int klick = 1; klick <= 2; ++klick) {
                SCOPED_TRACE(klick);
                dialogs.clear();
                positionSpeichern(*this);
                abgewiesen();
                nichtsGeschrieben();
                EXPECT_EQ(text(QString::fromLatin1(b.mengeBox)), QStringLiteral("25"));
            }
            // the position's reservation window, opened from A's window: it reserves nothing,
            // and deletes no reservation (one C made under its own mark)
            if (b.reservierung) {
                const QVariantList position { key.mandant, key.nummer, key.jahr };
                const qint64 einheit = wert(QStringLiteral("SELECT MIN(BuchungsID) FROM Buchungseinheiten WHERE Mandant = 1 AND "
                                                           "ArtikelNr = '10010' AND LagerID = 1 AND StandortID = ? AND Menge - "
                                                           "COALESCE(Reserviermenge, 0) - COALESCE(Sperrmenge, 0) - "
                                                           "COALESCE(Quarantaenemenge, 0) - COALESCE(Vormerkungen, 0) >= 1"),
                    { key.standort })
                                           .toLongLong();
                ASSERT_GT(einheit, 0);
                const auto reservierungen = [&] {
                    return wert(QStringLiteral("SELECT COUNT(*) FROM AuftragsReservierungen WHERE Mandant = ? AND AuftragsNr = "
                                               "? AND AuftragsJahr = ?"),
                        position)
                        .toInt();
                };
                const auto reserviert = [&] {
                    return alsText(wert(
                        QStringLiteral(
                            "SELECT COALESCE(Reserviermenge, 0) FROM Buchungseinheiten WHERE Mandant = 1 AND BuchungsID = ?"),
                        { einheit }));
                };
                if (!cKennung.isEmpty()) {
                    sales::modReservierung::Position p;
                    p.mandant = key.mandant;
                    p.auftragsNr = key.nummer;
                    p.jahr = key.jahr;
                    p.position = 1;
                    p.standortID = key.standort;
                    p.lagerID = 1;
                    p.artikelNr = QStringLiteral("10010");
                    p.artikelBez = QStringLiteral("Aceton");
                    p.liefertermin = QDateTime(QDate(kJahr, 12, 20), QTime(0, 0));
                    p.kennung = cKennung;
                    db::UnitOfWork unit(*c);
                    ASSERT_TRUE(sales::modReservierung::Reservieren(session, unit, p, false, einheit, Decimal(1)).reserviert())
                        << "C reserves under its own mark";
                    unit.commit();
                }
                const int vorher = reservierungen();
                const QString einheitVorher = reserviert();

                auto reservierung = std::make_unique<sales::frmAuftragReservierung>(session, dialogs, search, documentation());
                w.setWindowDirectory({ [](const QString& n) { return n == QStringLiteral("frmAuftragReservierung"); },
                    [&reservierung](const QString&) -> MaintenanceWindow* { return reservierung.get(); }, {} });
                Q_EMIT liste->rowDoubleClicked(0);
                dialogs.clear();
                auto* knopf = w.control<ui::CommandButton>(QStringLiteral("cmdReservieren"));
                ASSERT_TRUE(knopf->isEnabled());
                knopf->click();
                ASSERT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
                sales::frmAuftragReservierung& r = *reservierung;
                auto* baum = r.control<ui::TreeView>(QStringLiteral("tvTable"));
                // the unit's number node ("Einheit: 1")
                const QString bid = QStringLiteral(": ") + QString::number(einheit);
                for (int i = 1; i <= baum->nodeCount(); ++i)
                    if (baum->nodeText(i).endsWith(bid) && baum->nodeText(i).startsWith(r.BestandsUebersetzungAbfragen(0))) {
                        baum->setCurrentNode(i);
                        Q_EMIT baum->nodeClicked(i, baum->nodeKey(i));
                        break;
                    }
                ASSERT_EQ(r.gewaehlteEinheit(), einheit);
                for (int klick = 1; klick <= 2; ++klick) {
                    SCOPED_TRACE(klick);
                    r.control<ui::TextBox>(QStringLiteral("txtArtikel(3)"))->setText(QStringLiteral("1"));
                    dialogs.clear();
                    r.control<ui::CommandButton>(QStringLiteral("cmdReservieren"))->click();
                    abgewiesen();
                    nichtsGeschrieben();
                    EXPECT_EQ(reservierungen(), vorher);
                    EXPECT_EQ(reserviert(), einheitVorher);
                }
                auto* reihen = r.control<ui::ListView>(QStringLiteral("lvPositionen"));
                if (!cKennung.isEmpty()) {
                    ASSERT_EQ(reihen->rowCount(), 1);
                    reihen->setChecked(0, true);
                    dialogs.clear();
                    r.ReservierungenLoeschen();
                    abgewiesen();
                    EXPECT_EQ(reservierungen(), vorher) << "C's reservation stays";
                    EXPECT_EQ(reserviert(), einheitVorher);
                }
                reservierung.reset();
            }
            window.reset();
        }
    }
}

} // namespace
} // namespace tarvik::test
