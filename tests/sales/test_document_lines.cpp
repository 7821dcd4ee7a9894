// The frame's one line editor in every document window that keeps its positions on it (order,
// offer, purchase order, supplier invoice), driven on the demo database (`tabrix demo`) as a
// person drives it: a head with two positions, a position chosen and changed, a change refused, a
// change another workstation overtook, a position a status lock holds, a position deleted and a
// deletion refused, and the totals the head shows after each step. The contract window, whose
// rows are contracts and not lines, runs the same steps on its own rows. Both engines.
#include "codetables/CodeTableFixture.h"
#include "purchasing/bestellung/frmBestellung.h"
#include "purchasing/rechnung/frmEKRechnung.h"
#include "sales/angebot/frmAngebot.h"
#include "sales/auftrag/frmAuftrag.h"
#include "sales/kontrakte/frmKontrakte.h"
#include "services/frame/LineTable.h"
#include "services/modLogbuch.h"
#include "shell/DemoData.h"
#include "ui/ListView.h"
#include "ui/LookupCombo.h"
#include "warehouse/engine/modEinkauf.h"

#include <QDate>
#include <functional>
#include <tuple>

namespace tarvik::test {
namespace {

using services::frame::LineTable;
using services::frame::MaintenanceWindow;

class DocumentLines : public CodeTableTest {
protected:
    // The demo's client company, logged in to its site as its administrator.
    DocumentLines()
    {
        const shell::DemoData::Result demo = shell::DemoData::create(db(), QStringLiteral("Demo-Kennwort-1"));
        EXPECT_TRUE(demo.created);
        std::tie(session.lngMandant, session.lngStandort, session.lngPersonalID)
            = std::tuple { demo.mandant, demo.standort, demo.personalId };
    }
    QString meldung(int nummer) { return services::modLogbuch::Meldung(session, db(), nummer); }
    // The event refused on the table as the server refuses what it cannot write, until entstoeren.
    void stoeren(const QString& tabelle, const char* ereignis)
    {
        const QString name = QStringLiteral("stoerung_") + tabelle.toLower();
        stoerungen.append(tabelle);
        if (TestDatabase::postgres()) {
            db().execDirect(QStringLiteral("CREATE OR REPLACE FUNCTION ") + name
                + QStringLiteral("() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'Stoerung'; END $$ LANGUAGE plpgsql"));
            db().execDirect(QStringLiteral("CREATE TRIGGER ") + name + QStringLiteral(" BEFORE ") + QString::fromLatin1(ereignis)
                + QStringLiteral(" ON ") + tabelle + QStringLiteral(" FOR EACH ROW EXECUTE FUNCTION ") + name
                + QStringLiteral("()"));
        } else {
            db().execDirect(QStringLiteral("CREATE TRIGGER ") + name + QStringLiteral(" BEFORE ") + QString::fromLatin1(ereignis)
                + QStringLiteral(" ON ") + tabelle + QStringLiteral(" BEGIN SELECT abs(-9223372036854775807 - 1); END"));
        }
    }
    void entstoeren()
    {
        for (const QString& tabelle : std::as_const(stoerungen))
            db().execDirect(QStringLiteral("DROP TRIGGER stoerung_") + tabelle.toLower()
                + (TestDatabase::postgres() ? QStringLiteral(" ON ") + tabelle : QString()));
        stoerungen.clear();
    }
    QStringList stoerungen;

public:
    // What a window's row below fills in, as a person does.
    using CodeTableTest::combo;
    using CodeTableTest::context;
    using CodeTableTest::db;
    using CodeTableTest::dialogs;
    using CodeTableTest::search;
    using CodeTableTest::session;
    using CodeTableTest::set;
    using CodeTableTest::type;
    using CodeTableTest::typeAndLeave;
    using CodeTableTest::window;
};

// A document window: how a person makes a head with two lines of the quantities 20 and 10 in
// it, the box and the line column of a line's quantity, a change typed into the first line with
// what its column holds then, and whether the window deletes lines.
struct Fenster {
    const char* name;
    std::function<MaintenanceWindow*(const services::frame::WindowContext&)> make;
    std::function<void(DocumentLines&, MaintenanceWindow&, int table)> zweiZeilen;
    const char* mengeBox;
    const char* mengeSpalte;
    const char* aenderung;
    const char* danach;
    bool loescht;
};

QString erster(DocumentLines& t, const char* sql)
{
    return t.db().scalar(QString::fromLatin1(sql)).toString();
}

// Two lines typed into the line editor: the head, then each article with its quantity, saved.
std::function<void(DocumentLines&, MaintenanceWindow&, int)> imEditor(std::function<void(DocumentLines&)> kopf,
    std::function<void(DocumentLines&, const char*, const char*)> position, const char* erster, const char* zweiter)
{
    return [=](DocumentLines& t, MaintenanceWindow& w, int table) {
        const LineTable& lines = w.settings().lineTables.at(table);
        kopf(t);
        position(t, erster, "20");
        ASSERT_TRUE(w.saveLine(table)) << t.dialogs.lastText().toStdString();
        position(t, zweiter, "10");
        if (!lines.fromBox.isEmpty())
            t.type(lines.fromBox, QStringLiteral("2"));
        ASSERT_TRUE(w.saveLine(table)) << t.dialogs.lastText().toStdString();
    };
}

// A purchase order's head for the demo supplier, the first entry in each head box it leaves
// empty, and a position's article, quantity and warehouse.
void bestellkopf(MaintenanceWindow& w)
{
    w.control<ui::LookupCombo>(QStringLiteral("cmbLieferanten"))->setValue(QStringLiteral("70001"));
    ASSERT_TRUE(w.control<ui::LookupCombo>(QStringLiteral("cmbLieferanten"))->hasValue());
    for (const char* name :
        { "cmbLieferadressen", "cmbBestellarten", "cmbZahlungsarten", "cmbZahlungsbedingungen", "cmbTourSpeditionen" }) {
        auto* c = w.control<ui::LookupCombo>(QString::fromLatin1(name));
        if (!c->hasValue() && c->rowCount() > 0)
            c->setListIndex(0);
    }
}
void bestellposition(MaintenanceWindow& w, const char* artikel, const char* menge)
{
    w.control<ui::LookupCombo>(QStringLiteral("cmbLieferantenArtikel"))->setValue(QString::fromLatin1(artikel));
    ASSERT_TRUE(w.control<ui::LookupCombo>(QStringLiteral("cmbLieferantenArtikel"))->hasValue()) << artikel;
    w.control<ui::TextBase>(QStringLiteral("txtDaten(8)"))->setText(QString::fromLatin1(menge));
    w.control<ui::LookupCombo>(QStringLiteral("cmbLager"))->setValue(QStringLiteral("1"));
}

// The supplier invoice's lines come from its supplier's delivered order positions: an order of
// 20 of 10020 and 10 of 10010 entered in the purchase order window and received in full, both
// ticked and taken over.
void uebernommen(DocumentLines& t, MaintenanceWindow& w, int)
{
    purchasing::frmBestellung b(t.session, t.dialogs, t.search, t.context().dokumentation);
    b.Aufruf(true);
    bestellkopf(b);
    for (const auto& [artikel, menge] : { std::pair { "10020", "20" }, { "10010", "10" } }) {
        bestellposition(b, artikel, menge);
        ASSERT_TRUE(b.saveLine(0)) << t.dialogs.lastText().toStdString();
    }
    const services::frame::DocumentKey k = b.belegSchluessel();
    {
        db::UnitOfWork unit(t.db());
        for (const auto& [position, menge] : { std::pair { 1, 20 }, { 2, 10 } })
            ASSERT_TRUE(warehouse::modEinkauf::EKBestellpositionLieferung(
                unit, { k.mandant, k.standort, k.partner.toString(), k.nummer, k.jahr, position }, Decimal(menge), Decimal()));
        warehouse::modEinkauf::BestellStatusUeberpruefen(unit, k.mandant, k.standort, k.partner.toString(), k.nummer, k.jahr);
        unit.commit();
    }
    t.set(QStringLiteral("cmbLieferanten"), QStringLiteral("70001"));
    t.type(QStringLiteral("txtDaten(4)"), QStringLiteral("LR-1"));
    auto* kandidaten = w.control<ui::ListView>(QStringLiteral("lvBestellung"));
    ASSERT_EQ(kandidaten->rowCount(), 2);
    for (int r = 0; r < 2; ++r)
        kandidaten->setChecked(r, true);
    ASSERT_TRUE(static_cast<purchasing::frmEKRechnung&>(w).Uebernehmen()) << t.dialogs.lastText().toStdString();
}

// How a person fills each window's head and a position of it.
void auftragskopf(DocumentLines& t)
{
    t.set(QStringLiteral("cmbKunden"), QStringLiteral("1"));
    t.set(QStringLiteral("cmbKundeLieferadressen"),
        erster(t, "SELECT MIN(LieferadressID) FROM KundenLieferadressen WHERE Mandant = 1 AND KundenID = 1"));
    t.set(QStringLiteral("cmbLager"), QStringLiteral("1"));
}
void auftragsposition(DocumentLines& t, const char* artikel, const char* menge)
{
    t.set(QStringLiteral("cmbKundenArtikel"), QString::fromLatin1(artikel));
    t.typeAndLeave(QStringLiteral("txtDaten(12)"), QString::fromLatin1(menge));
}
void angebotskopf(DocumentLines& t)
{
    t.set(QStringLiteral("cmbInteressenten"), erster(t, "SELECT MIN(InteressentenID) FROM Interessenten WHERE Mandant = 1"));
    t.set(QStringLiteral("txtDatum"), QDate::currentDate().addDays(3).toString(QStringLiteral("dd.MM.yyyy")));
}
void angebotsposition(DocumentLines& t, const char* artikel, const char* menge)
{
    t.set(QStringLiteral("cmbArtikelKasse"), QString::fromLatin1(artikel));
    t.type(QStringLiteral("txtDaten(6)"), QString::fromLatin1(menge));
    t.set(QStringLiteral("cmbPreiseinheit"), QStringLiteral("1"));
    t.type(QStringLiteral("txtDaten(8)"), QStringLiteral("24,90"));
}
void bestellkopfImFenster(DocumentLines& t)
{
    bestellkopf(*t.window);
}
void bestellpositionImFenster(DocumentLines& t, const char* artikel, const char* menge)
{
    bestellposition(*t.window, artikel, menge);
}

const Fenster kFenster[] = {
    { "frmAuftrag", [](const services::frame::WindowContext& c) -> MaintenanceWindow* { return new sales::frmAuftrag(c); },
        imEditor(auftragskopf, auftragsposition, "10010", "30010"), "txtDaten(12)", "Menge", "25", "25", true },
    { "frmAngebot", [](const services::frame::WindowContext& c) -> MaintenanceWindow* { return new sales::frmAngebot(c); },
        imEditor(angebotskopf, angebotsposition, "10010", "30010"), "txtDaten(6)", "Menge", "25", "25", true },
    { "frmBestellung",
        [](const services::frame::WindowContext& c) -> MaintenanceWindow* {
            return new purchasing::frmBestellung(c.session, c.dialogs, c.search, c.dokumentation);
        },
        imEditor(bestellkopfImFenster, bestellpositionImFenster, "10020", "10010"), "txtDaten(8)", "Menge", "25", "25", true },
    // A position is booked, not typed over: the quantity booked adds to what it holds, and the
    // editor proposes what is still open.
    { "frmEKRechnung",
        [](const services::frame::WindowContext& c) -> MaintenanceWindow* {
            return new purchasing::frmEKRechnung(c.session, c.dialogs, c.search, c.dokumentation);
        },
        uebernommen, "txtDaten(14)", "RechnungsMenge", "15", "15", false },
};

TEST_F(DocumentLines, EveryDocumentWindowChoosesChangesAddsDeletesRefusesAndTotalsItsLines)
{
    for (const Fenster& f : kFenster) {
        SCOPED_TRACE(f.name);
        dialogs.clear();
        MaintenanceWindow& w = show(f.make(context()), QString::fromLatin1(f.name), true);
        const int t = w.settings().documentLines();
        ASSERT_GE(t, 0);
        const LineTable& lines = w.settings().lineTables.at(t);
        auto* liste = w.control<ui::ListView>(lines.listView);
        const QString spalte = QString::fromLatin1(f.mengeSpalte);
        const auto zeilen = [&] {
            const services::frame::DocumentKey key = w.belegSchluessel();
            return db()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM ") + lines.table + QStringLiteral(" WHERE Mandant = ? AND ")
                        + lines.keyFromHead.at(1).first + QStringLiteral(" = ?"),
                    { key.mandant, key.nummer })
                .toLongLong();
        };
        const auto menge = [&](int nummer) {
            const services::frame::DocumentKey key = w.belegSchluessel();
            return db::values::decimal(db().scalar(QStringLiteral("SELECT ") + spalte + QStringLiteral(" FROM ") + lines.table
                    + QStringLiteral(" WHERE Mandant = ? AND ") + lines.keyFromHead.at(1).first + QStringLiteral(" = ? AND ")
                    + lines.numberColumn + QStringLiteral(" = ?"),
                { key.mandant, key.nummer, nummer }));
        };
        // Each total the head shows is the total of the lines as they are stored now, by the
        // amount rule over the columns it reads; the first is never 0.
        const auto summeStimmt = [&] {
            for (const services::frame::LineSum& sum : lines.sums) {
                if (sum.control.isEmpty())
                    continue;
                LineTable spalten = lines;
                if (sum.columns) {
                    static_cast<services::document::Positionsspalten&>(spalten.amounts) = *sum.columns;
                    spalten.amounts.netto.clear();
                    spalten.rateSums.clear();
                }
                const services::frame::LineTotals totals
                    = services::frame::LineRows(db(), spalten).totals(w.rows()->lineHeadKey());
                EXPECT_EQ(
                    text(sum.control), totals.value(sum.kind).toString(Notation::German, 2, Rounding::HalfAwayFromZero, true))
                    << sum.control.toStdString();
                if (&sum == &lines.sums.first()) {
                    EXPECT_GT(totals.value(sum.kind), Decimal());
                }
            }
        };
        // A row of the list chosen as the window lets a person choose it: a click or a double click.
        const auto waehlen = [&](int row) {
            if (lines.chooseOnClick)
                Q_EMIT liste->rowClicked(row);
            else
                Q_EMIT liste->rowDoubleClicked(row);
        };

        // the head and two positions
        f.zweiZeilen(*this, w, t);
        ASSERT_EQ(zeilen(), 2);
        EXPECT_EQ(liste->rowCount(), 2);
        summeStimmt();

        // chosen from the list: the editor shows the position as stored; changed, it stays one
        waehlen(0);
        EXPECT_EQ(w.chosenNumber(t), 1);
        EXPECT_EQ(*Decimal::parse(text(QString::fromLatin1(f.mengeBox))), Decimal(20));
        type(QString::fromLatin1(f.mengeBox), QString::fromLatin1(f.aenderung));
        ASSERT_TRUE(w.saveLine(t)) << dialogs.lastText().toStdString();
        const Decimal danach = *Decimal::parseC(QString::fromLatin1(f.danach));
        EXPECT_EQ(menge(1), danach);
        EXPECT_EQ(zeilen(), 2);
        EXPECT_EQ(w.chosenNumber(t), 0) << "the editor is empty for the next position";
        summeStimmt();

        // a position without its quantity is refused and writes nothing
        w.chooseLine(t, { 1 });
        box(QString::fromLatin1(f.mengeBox))->setText(QString());
        dialogs.clear();
        EXPECT_FALSE(w.saveLine(t));
        EXPECT_FALSE(dialogs.messages().isEmpty());
        EXPECT_EQ(menge(1), danach);

        // another workstation changed the chosen position meanwhile: its change stays
        w.chooseLine(t, { 2 });
        exec(QStringLiteral("UPDATE ") + lines.table + QStringLiteral(" SET ") + spalte
                + QStringLiteral(" = 99 WHERE Mandant = ? AND ") + lines.keyFromHead.at(1).first + QStringLiteral(" = ? AND ")
                + lines.numberColumn + QStringLiteral(" = 2"),
            { w.belegSchluessel().mandant, w.belegSchluessel().nummer });
        type(QString::fromLatin1(f.mengeBox), QStringLiteral("11"));
        dialogs.clear();
        EXPECT_FALSE(w.saveLine(t));
        EXPECT_EQ(dialogs.messages(), QStringList { meldung(4) });
        EXPECT_EQ(menge(2), Decimal(99));
        EXPECT_EQ(zeilen(), 2);

        // a position its status locks: its boxes and buttons locked, its save refused, nothing written
        for (const services::frame::StatusLock& lock : lines.statusLocks) {
            exec(QStringLiteral("UPDATE ") + lines.table + QStringLiteral(" SET ") + lines.statusColumn
                    + QStringLiteral(" = ? WHERE Mandant = ? AND ") + lines.keyFromHead.at(1).first + QStringLiteral(" = ? AND ")
                    + lines.numberColumn + QStringLiteral(" = 1"),
                { lock.from, w.belegSchluessel().mandant, w.belegSchluessel().nummer });
            waehlen(0);
            ASSERT_EQ(w.chosenNumber(t), 1);
            for (const QString& name : lock.controls)
                EXPECT_FALSE(w.control(name)->isEnabled()) << name.toStdString();
            type(QString::fromLatin1(f.mengeBox), QStringLiteral("1"));
            dialogs.clear();
            EXPECT_FALSE(w.saveLine(t));
            EXPECT_EQ(menge(1), danach);
            // the next position is free again
            waehlen(1);
            for (const QString& name : lock.controls)
                EXPECT_TRUE(w.control(name)->isEnabled()) << name.toStdString();
        }
        if (!f.loescht) {
            window.reset();
            continue;
        }

        // deleted after the question, and confirmed
        w.chooseLine(t, { 2 });
        dialogs.clear();
        dialogs.answerYes(meldung(17));
        ASSERT_TRUE(w.deleteLine(t));
        EXPECT_TRUE(dialogs.allAnswersUsed());
        EXPECT_EQ(dialogs.messages(), QStringList { meldung(2) });
        EXPECT_EQ(zeilen(), 1);
        EXPECT_EQ(liste->rowCount(), 1);
        summeStimmt();

        // a position a refusal rule holds stays, with the rule's message and the error icon
        for (const services::frame::DeleteRefusal& r : lines.refusals) {
            exec(QStringLiteral("UPDATE ") + lines.table + QStringLiteral(" SET ") + r.column
                    + QStringLiteral(" = ? WHERE Mandant = ? AND ") + lines.keyFromHead.at(1).first + QStringLiteral(" = ?"),
                { r.value, w.belegSchluessel().mandant, w.belegSchluessel().nummer });
            w.chooseLine(t, { 1 });
            dialogs.clear();
            dialogs.answerYes(meldung(17));
            EXPECT_FALSE(w.deleteLine(t));
            ASSERT_FALSE(dialogs.shown().isEmpty());
            EXPECT_EQ(dialogs.shown().last().text, meldung(r.message));
            EXPECT_EQ(dialogs.shown().last().icon, ui::Icon::Critical);
            EXPECT_EQ(zeilen(), 1);
            exec(QStringLiteral("UPDATE ") + lines.table + QStringLiteral(" SET ") + r.column + QStringLiteral(" = ?"),
                { !r.value.toBool() });
        }
        window.reset();
    }
}

// A position whose save or deletion the database refuses (no rule of the window's, no integrity
// rule) is logged as the position's with the detailed box, and reported by the window's mode:
// message 3 while the window was opened to create the document, 4 when it was opened to edit it,
// whether the position was new, chosen and changed, or deleted (a purchase order position is
// deleted by the deletion service, which reports its failure itself: its log-book row, the box and
// message 5). When the log-book row cannot be written either, the log writer says so (14) with the
// database's words, and every window still says the save failed. Nothing is written.
struct Positionsfehler {
    const char* name;
    std::function<MaintenanceWindow*(const services::frame::WindowContext&)> make;
    void (*kopf)(DocumentLines&);
    void (*position)(DocumentLines&, const char*, const char*);
    const char* erster;
    const char* zweiter;
    const char* mengeBox;
    const char* funktion;
    const char* eintrag;
    // a failed deletion: its log-book row, and its message (0: 3 or 4 by the window's mode)
    const char* loeschFunktion;
    const char* loeschEintrag;
    qint32 loeschMeldung;
};

const Positionsfehler kPositionsfehler[] = {
    { "frmAuftrag", [](const services::frame::WindowContext& c) -> MaintenanceWindow* { return new sales::frmAuftrag(c); },
        auftragskopf, auftragsposition, "10010", "30010", "txtDaten(12)",
        "AuftragsPositionAnlegenBearbeitenLoeschen aus: frmAuftrag", "Fehler beim Speichern der Auftragsposition",
        "DatensatzLoeschen aus Modul: modDatenFelder", "Fehler beim Löschen des Datensatzes", 5 },
    { "frmAngebot", [](const services::frame::WindowContext& c) -> MaintenanceWindow* { return new sales::frmAngebot(c); },
        angebotskopf, angebotsposition, "10010", "30010", "txtDaten(6)",
        "AngebotsPositionAnlegenBearbeitenLoeschen aus: frmAngebot", "Fehler beim Speichern der Angebotssposition",
        "DatensatzLoeschen aus Modul: modDatenFelder", "Fehler beim Löschen des Datensatzes", 5 },
    { "frmBestellung",
        [](const services::frame::WindowContext& c) -> MaintenanceWindow* {
            return new purchasing::frmBestellung(c.session, c.dialogs, c.search, c.dokumentation);
        },
        bestellkopfImFenster, bestellpositionImFenster, "10020", "10010", "txtDaten(8)",
        "BestellPositionAnlegenBearbeiten aus: frmBestellung", "Fehler beim Speichern der Bestellposition",
        "DatensatzLoeschen aus Modul: modDatenFelder", "Fehler beim Löschen des Datensatzes", 5 },
};

TEST_F(DocumentLines, EveryDocumentWindowReportsAFailedPositionByItsMode)
{
    enum class Art { Neu, Geaendert, Geloescht };
    struct Fall {
        const char* was;
        Art art;
        bool logbuch; // false: the log-book row cannot be written either
    };
    const Fall faelle[] = {
        { "a new position", Art::Neu, true },
        { "a position chosen and changed", Art::Geaendert, true },
        { "a position deleted", Art::Geloescht, true },
        { "a new position, the log book refusing too", Art::Neu, false },
    };
    for (const Positionsfehler& f : kPositionsfehler) {
        SCOPED_TRACE(f.name);
        // a new document with its first position, then the same document opened to edit it
        MaintenanceWindow* w = &show(f.make(context()), QString::fromLatin1(f.name), true);
        const int t = w->settings().documentLines();
        ASSERT_GE(t, 0);
        const LineTable lines = w->settings().lineTables.at(t); // a copy: the window is opened again below
        f.kopf(*this);
        f.position(*this, f.erster, "20");
        ASSERT_TRUE(w->saveLine(t)) << dialogs.lastText().toStdString();
        const services::frame::DocumentKey key = w->belegSchluessel();
        const auto zeilen = [&] {
            return db()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM ") + lines.table + QStringLiteral(" WHERE Mandant = ? AND ")
                        + lines.keyFromHead.at(1).first + QStringLiteral(" = ?"),
                    { key.mandant, key.nummer })
                .toLongLong();
        };
        for (const bool anlegen : { true, false }) {
            SCOPED_TRACE(anlegen ? "opened to create" : "opened to edit");
            if (!anlegen) {
                window.reset();
                w = f.make(context());
                window.reset(w);
                w->Aufruf(false, key);
            }
            for (const Fall& c : faelle) {
                SCOPED_TRACE(c.was);
                const bool loeschen = c.art == Art::Geloescht;
                const qint32 meldungNr = loeschen && f.loeschMeldung != 0 ? f.loeschMeldung : (anlegen ? 3 : 4);
                const qint64 vorher = zeilen();
                const qint64 logVorher = logRows();
                dialogs.clear();
                if (c.art == Art::Neu) {
                    f.position(*this, f.zweiter, "10");
                    // what the head gave the first position in a new document: its warehouse and
                    // delivery date, where the window opened to edit shows none
                    for (const services::frame::FieldBinding& b : lines.fields) {
                        if (!b.mandatory)
                            continue;
                        if (auto* k = combo(b.control); k && !k->hasValue() && k->rowCount() > 0)
                            k->setListIndex(0);
                        else if (!k && box(b.control)->text().trimmed().isEmpty() && b.storage == services::frame::Storage::Date)
                            box(b.control)->setText(QDate::currentDate().addDays(3).toString(QStringLiteral("dd.MM.yyyy")));
                    }
                    stoeren(lines.table, "INSERT");
                } else {
                    w->chooseLine(t, { 1 });
                    ASSERT_EQ(w->chosenNumber(t), 1);
                    if (c.art == Art::Geaendert) {
                        type(QString::fromLatin1(f.mengeBox), QStringLiteral("7"));
                        stoeren(lines.table, "UPDATE");
                    } else {
                        dialogs.answerYes(meldung(17));
                        stoeren(lines.table, "DELETE");
                    }
                }
                if (!c.logbuch)
                    stoeren(QStringLiteral("Logbuch"), "INSERT");
                const bool ergebnis = loeschen ? w->deleteLine(t) : w->saveLine(t);
                entstoeren();
                EXPECT_FALSE(ergebnis);
                QStringList erwartet;
                if (c.logbuch) {
                    ASSERT_EQ(logRows(), logVorher + 1) << dialogs.messages().join(u'|').toStdString();
                    const db::RowSet logbuch
                        = db().query(QStringLiteral("SELECT Funktion, Eintrag FROM Logbuch ORDER BY LogbuchID DESC"));
                    const db::Row zeile = logbuch.first();
                    EXPECT_EQ(
                        zeile.text(QStringLiteral("Funktion")), QString::fromUtf8(loeschen ? f.loeschFunktion : f.funktion));
                    EXPECT_EQ(zeile.text(QStringLiteral("Eintrag")), QString::fromUtf8(loeschen ? f.loeschEintrag : f.eintrag));
                    ASSERT_FALSE(dialogs.messages().isEmpty());
                    EXPECT_TRUE(dialogs.messages().first().startsWith(meldung(13))) << dialogs.messages().first().toStdString();
                    erwartet << dialogs.messages().first() << meldung(meldungNr);
                } else {
                    EXPECT_EQ(logRows(), logVorher);
                    // the log writer's 14 with the database's words, then what failed
                    ASSERT_FALSE(dialogs.messages().isEmpty());
                    EXPECT_TRUE(dialogs.messages().first().startsWith(
                        meldung(14) + QStringLiteral("\r\n") + meldung(1730) + QStringLiteral("\r\n")))
                        << dialogs.messages().first().toStdString();
                    erwartet << dialogs.messages().first() << meldung(meldungNr);
                }
                EXPECT_EQ(dialogs.messages(), erwartet);
                EXPECT_EQ(zeilen(), vorher);
                EXPECT_EQ(db::values::decimal(db().scalar(QStringLiteral("SELECT Menge FROM ") + lines.table
                                  + QStringLiteral(" WHERE Mandant = ? AND ") + lines.keyFromHead.at(1).first
                                  + QStringLiteral(" = ? AND ") + lines.numberColumn + QStringLiteral(" = 1"),
                              { key.mandant, key.nummer })),
                    Decimal(20));
            }
        }
        window.reset();
    }
}

// The database takes no write at all: the disk is full (SQLite: the file may grow no further, so
// the position's row and the log book's are refused by the engine itself) or the database is
// open for reading only. A new order position is not saved, and the person reads that (message 3)
// after the log writer's 14 with the database's words, and for a SQLite file opened for reading
// only what to do about it. Nothing is written.
TEST_F(DocumentLines, AnOrderPositionTheDatabaseCannotTakeSaysSoAndWhy)
{
    const bool pg = database.engine() == db::Engine::PostgreSQL;
    struct Fall {
        const char* was;
        bool sqliteAllein;
        QString grund;
        bool hinweis;
    };
    const Fall faelle[] = {
        { "the disk full", true, QStringLiteral("database or disk is full"), false },
        { "open for reading only", false,
            pg ? QStringLiteral("read-only transaction") : QStringLiteral("attempt to write a readonly database"), !pg },
    };
    MaintenanceWindow* w = &show(new sales::frmAuftrag(context()), QStringLiteral("frmAuftrag"), true);
    const int t = w->settings().documentLines();
    ASSERT_GE(t, 0);
    auftragskopf(*this);
    auftragsposition(*this, "10010", "20");
    ASSERT_TRUE(w->saveLine(t)) << dialogs.lastText().toStdString();
    const auto positionen = [&] { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Auftragsposition")).toLongLong(); };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        if (f.sqliteAllein && pg)
            continue;
        auftragsposition(*this, "30010", "10");
        const qint64 vorher = positionen();
        const qint64 logVorher = logRows();
        if (f.sqliteAllein) {
            db().execDirect(QStringLiteral("CREATE TABLE Fuellung (Inhalt BLOB)"));
            for (const char* tabelle : { "Auftragsposition", "Logbuch" })
                db().execDirect(QStringLiteral("CREATE TRIGGER voll_%1 BEFORE INSERT ON %1 BEGIN INSERT INTO Fuellung VALUES "
                                               "(zeroblob(4000000)); END")
                                    .arg(QString::fromLatin1(tabelle)));
            const qint64 seiten = db().scalar(QStringLiteral("PRAGMA page_count")).toLongLong();
            db().execDirect(QStringLiteral("PRAGMA max_page_count = %1").arg(seiten));
        } else {
            db().execDirect(pg ? QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY")
                               : QStringLiteral("PRAGMA query_only = 1"));
        }
        dialogs.clear();
        EXPECT_FALSE(w->saveLine(t));
        if (f.sqliteAllein) {
            db().execDirect(QStringLiteral("PRAGMA max_page_count = 1073741823"));
            for (const char* tabelle : { "Auftragsposition", "Logbuch" })
                db().execDirect(QStringLiteral("DROP TRIGGER voll_%1").arg(QString::fromLatin1(tabelle)));
            db().execDirect(QStringLiteral("DROP TABLE Fuellung"));
        } else {
            db().execDirect(pg ? QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ WRITE")
                               : QStringLiteral("PRAGMA query_only = 0"));
        }
        EXPECT_EQ(positionen(), vorher);
        EXPECT_EQ(logRows(), logVorher);
        ASSERT_EQ(dialogs.shown().size(), 2) << dialogs.messages().join(u'|').toStdString();
        const QString box = dialogs.shown()[0].text;
        EXPECT_TRUE(box.startsWith(meldung(14) + QStringLiteral("\r\n") + meldung(1730) + QStringLiteral("\r\n")))
            << box.toStdString();
        EXPECT_TRUE(box.contains(f.grund)) << box.toStdString();
        EXPECT_EQ(box.contains(meldung(1731)), f.hinweis) << box.toStdString();
        EXPECT_EQ(dialogs.shown()[1].text, meldung(3)) << "the position was not saved";
        EXPECT_EQ(dialogs.shown()[1].icon, ui::Icon::Critical);
    }
}

// A head whose save the database refuses, of a new document or of a change: the log-book row
// names the head's save and the log writer's detailed box shows it, and no numbered message
// follows; message 3 (new) or 4 (change) only when that row cannot be written either, after the
// log writer's own 14. Nothing is written.
struct Kopffehler {
    const char* name;
    std::function<MaintenanceWindow*(const services::frame::WindowContext&)> make;
    void (*kopf)(DocumentLines&);
    void (*position)(DocumentLines&, const char*, const char*);
    const char* funktion;
    const char* eintrag;
};

const Kopffehler kKopffehler[] = {
    { "frmAuftrag", [](const services::frame::WindowContext& c) -> MaintenanceWindow* { return new sales::frmAuftrag(c); },
        auftragskopf, auftragsposition, "AuftragskopfAnlegenBearbeiten aus: frmAuftrag",
        "Fehler beim Speichern des Auftragskopfes" },
    { "frmAngebot", [](const services::frame::WindowContext& c) -> MaintenanceWindow* { return new sales::frmAngebot(c); },
        angebotskopf, angebotsposition, "AuftragskopfAnlegenBearbeiten aus: frmAngebot",
        "Fehler beim Speichern des Angebotskopfes" },
    { "frmBestellung",
        [](const services::frame::WindowContext& c) -> MaintenanceWindow* {
            return new purchasing::frmBestellung(c.session, c.dialogs, c.search, c.dokumentation);
        },
        bestellkopfImFenster, bestellpositionImFenster, "BestellkopfAnlegenBearbeiten aus: frmBestellung",
        "Fehler beim Speichern des Bestellkopfes" },
};

TEST_F(DocumentLines, EveryDocumentWindowReportsAFailedHeadByTheLogRowAlone)
{
    for (const Kopffehler& f : kKopffehler) {
        SCOPED_TRACE(f.name);
        // a document with its first position, to change its head below
        MaintenanceWindow* w = &show(f.make(context()), QString::fromLatin1(f.name), true);
        const QString kopftabelle = w->settings().table;
        const int t = w->settings().documentLines();
        ASSERT_GE(t, 0);
        f.kopf(*this);
        f.position(*this, "10010", "20");
        ASSERT_TRUE(w->saveLine(t)) << dialogs.lastText().toStdString();
        const services::frame::DocumentKey key = w->belegSchluessel();
        window.reset();
        const auto koepfe = [&] { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + kopftabelle).toLongLong(); };
        for (const bool neu : { true, false }) {
            for (const bool logbuch : { true, false }) {
                SCOPED_TRACE(neu ? "a new head" : "a changed head");
                SCOPED_TRACE(logbuch ? "logged" : "the log book refusing too");
                w = f.make(context());
                window.reset(w);
                if (neu) {
                    w->Aufruf(true);
                    f.kopf(*this);
                    stoeren(kopftabelle, "INSERT");
                } else {
                    w->Aufruf(false, key);
                    stoeren(kopftabelle, "UPDATE");
                }
                if (!logbuch)
                    stoeren(QStringLiteral("Logbuch"), "INSERT");
                const qint64 vorher = koepfe();
                const qint64 logVorher = logRows();
                dialogs.clear();
                w->Ausfuehren(QStringLiteral("1"));
                entstoeren();
                QStringList erwartet;
                if (logbuch) {
                    ASSERT_EQ(logRows(), logVorher + 1) << dialogs.messages().join(u'|').toStdString();
                    const db::RowSet logbuchzeilen
                        = db().query(QStringLiteral("SELECT Funktion, Eintrag FROM Logbuch ORDER BY LogbuchID DESC"));
                    const db::Row zeile = logbuchzeilen.first();
                    EXPECT_EQ(zeile.text(QStringLiteral("Funktion")), QString::fromUtf8(f.funktion));
                    EXPECT_EQ(zeile.text(QStringLiteral("Eintrag")), QString::fromUtf8(f.eintrag));
                    ASSERT_FALSE(dialogs.messages().isEmpty());
                    EXPECT_TRUE(dialogs.messages().first().startsWith(meldung(13))) << dialogs.messages().first().toStdString();
                    erwartet << dialogs.messages().first();
                } else {
                    EXPECT_EQ(logRows(), logVorher);
                    ASSERT_FALSE(dialogs.messages().isEmpty());
                    EXPECT_TRUE(dialogs.messages().first().startsWith(
                        meldung(14) + QStringLiteral("\r\n") + meldung(1730) + QStringLiteral("\r\n")))
                        << dialogs.messages().first().toStdString();
                    erwartet << dialogs.messages().first() << meldung(neu ? 3 : 4);
                }
                EXPECT_EQ(dialogs.messages(), erwartet);
                EXPECT_EQ(koepfe(), vorher);
                window.reset();
            }
        }
    }
}

// The contract window keeps no lines: its rows are the contracts themselves, and the partner's
// contracts with what is called off of them are its list. The same steps on them: one refused,
// one added, chosen, changed, overtaken by another workstation, and deleted; the overview totals
// what is left to call off.
TEST_F(DocumentLines, TheContractWindowAddsChoosesChangesRefusesDeletesAndListsItsContracts)
{
    const auto neu = [&](bool anlegen) -> sales::frmKontrakte& {
        return show(new sales::frmKontrakte(context()), QStringLiteral("frmKontrakte"), anlegen);
    };
    const auto menge = [&] { return db::values::decimal(db().scalar(QStringLiteral("SELECT KontraktMenge FROM Kontrakte"))); };
    const auto anzahl = [&] { return db().scalar(QStringLiteral("SELECT COUNT(*) FROM Kontrakte")).toLongLong(); };
    const auto uebersicht = [&] { return window->control<ui::ListView>(QStringLiteral("lvUebersicht")); };
    ASSERT_EQ(anzahl(), 0);

    // a sales contract of the demo customer for one of its articles; without its price refused
    neu(true).KontraktArtWaehlen(0);
    type(QStringLiteral("txtDaten(2)"), QStringLiteral("Jahresrahmen"));
    set(QStringLiteral("cmbKunden"), QStringLiteral("1"));
    set(QStringLiteral("cmbKundenArtikel"), QStringLiteral("10010"));
    type(QStringLiteral("txtDaten(12)"), QStringLiteral("50"));
    for (const char* einheit : { "cmbMengeneinheitB", "cmbPreiseinheitA" }) {
        ASSERT_GT(combo(QString::fromLatin1(einheit))->rowCount(), 0) << einheit;
        combo(QString::fromLatin1(einheit))->setListIndex(0);
    }
    shownMessages();
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { critical(11) });
    EXPECT_EQ(anzahl(), 0);
    type(QStringLiteral("txtDaten(13)"), QStringLiteral("7,50"));
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { info(0) });
    ASSERT_EQ(anzahl(), 1);
    ASSERT_EQ(uebersicht()->rowCount(), 1);
    EXPECT_EQ(uebersicht()->text(0, 4), QStringLiteral("50,00")) << "nothing called off yet";

    // chosen in edit mode and changed; the overview follows
    neu(false);
    EXPECT_EQ(text(QStringLiteral("txtDaten(12)")), QStringLiteral("50,00"));
    type(QStringLiteral("txtDaten(12)"), QStringLiteral("60"));
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { info(1) });
    EXPECT_EQ(menge(), Decimal(60));
    EXPECT_EQ(uebersicht()->text(0, 4), QStringLiteral("60,00"));

    // another workstation changed it meanwhile: its change stays
    exec(QStringLiteral("UPDATE Kontrakte SET KontraktMenge = 99"));
    type(QStringLiteral("txtDaten(12)"), QStringLiteral("70"));
    function(QStringLiteral("1"));
    EXPECT_EQ(shownMessages(), QStringList { critical(4) });
    EXPECT_EQ(menge(), Decimal(99));

    // deleted after the question
    neu(false);
    dialogs.answerYes(meldung(17));
    function(QStringLiteral("2"));
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(anzahl(), 0);
    window.reset();
}

} // namespace
} // namespace tarvik::test
