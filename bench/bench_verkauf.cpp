// The sales chain: 1,000 orders of 5 positions from order to invoice (reservation and packing
// slip, delivery note, posting, invoice, each a unit of work, the delivery note and the invoice
// laid out as their prints, not rendered), in orders per second of real time (goal on SQLite:
// at least 500), against a reference that writes the same rows with the same statements that
// write (every INSERT, UPDATE and DELETE of the chain, per table) through the engine's own C
// interface (sqlite3, libpq; each statement prepared once), one transaction per order (goal: the
// chain at most 3x the reference on each engine), and against the same reference in the chain's
// four units of work, which no read and no print slows: what the chain's design could reach on
// this machine at best. The reference checks every statement's result; the rows written are
// counted per table from the tables on both sides, the chain's statements that write per kind
// and table through the statement observer (in a pass of their own after the measured orders,
// as the observer costs time) and the reference's as it runs them: when the rows or the
// statements differ, or a statement of the reference failed, no ratio is printed. Order entry
// with price finding followed by the chain, order by order, is measured too (entry to invoice).
// The statements the chain runs per order are counted and printed first (every statement with
// TARVIK_BENCH_TRACE). On PostgreSQL also 8 connections at once, in two modes taken in turn with
// one connection: each workstation running the chain for its own customer and articles
// (throughput against one connection, goal: at least 5x), and all eight selling the same four
// batch articles from the same stock units, whose earliest-expiring units are the last received,
// as a trading company's workstations do (goal: no failed step and at least 0.8x the own
// articles' throughput); with the steps run again after a deadlock or serialization failure,
// duplicate numbers and refusals (goal: none), beside the reference's own 8 against one. Runs on
// SQLite, and on PostgreSQL too when TARVIK_BENCH_PG holds a server's connection text. Both
// measure a database with its planner statistics, as one in use has them (see BM_Verkaufskette).
#include "BenchDatabase.h"
#include "BenchReport.h"
#include "Verkaufsreferenz.h"
#include "core/Allocator.h"
#include "core/Session.h"
#include "db/DbError.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "printing/ReportCommands.h"
#include "printing/engine/DesignFile.h"
#include "printing/engine/Layout.h"
#include "sales/auftrag/modAuftrag.h"
#include "sales/auftrag/modPreisfindung.h"
#include "sales/kette/Verkaufskette.h"
#include "warehouse/engine/modLagerbuchung.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <map>

using namespace tarvik;
namespace lb = tarvik::warehouse::modLagerbuchung;
namespace V = tarvik::sales::modVerkauf;

namespace {

constexpr int kAuftraege = 1000;
constexpr int kPlaetze = 8; // workstations, each with its customer and its articles
// The shared stock: batch articles every workstation sells, each in units of its own batch and
// expiry, received latest-expiring first (so the unit used first has the highest number).
constexpr int kGemeinsam = 4;
constexpr int kEinheitenGemeinsam = 6;
constexpr int kMengeGemeinsam = 1500;
// Orders the chain runs with its statements counted, after the measured ones.
constexpr int kGezaehlt = 100;

BenchEngines* g_engines = nullptr;

Session sitzung(int platz = 0)
{
    Session s;
    s.lngMandant = 1;
    s.lngStandort = 1;
    s.strAnwender = QStringLiteral("bench%1").arg(platz);
    return s;
}

QString gemeinsam(int nr)
{
    return QStringLiteral("G-A%1").arg(nr);
}

// One site and warehouse, customers 1..8, per customer 5 articles with one large stock unit
// each, and an order type that runs the whole chain and prints delivery note and invoice.
void fill(BenchDatabase& b)
{
    db::UnitOfWork unit(b.db());
    unit.exec(QStringLiteral("INSERT INTO Mandantenstamm (Mandant, Name1) VALUES (1, 'Bench')"));
    unit.exec(QStringLiteral("INSERT INTO Standorte (Mandant, StandortID, Name1) VALUES (1, 1, 'Lager')"));
    unit.exec(QStringLiteral("INSERT INTO Lager (Mandant, LagerID, StandortID, Lager) VALUES (1, 1, 1, 'Halle')"));
    unit.exec(QStringLiteral("INSERT INTO Mengeneinheiten (Mandant, MengeneinheitID, Mengeneinheit) SELECT 1, 1, 'St' WHERE NOT "
                             "EXISTS (SELECT 1 FROM Mengeneinheiten WHERE Mandant = 1 AND MengeneinheitID = 1)"));
    unit.exec(QStringLiteral("INSERT INTO Auftragsarten (Mandant, AuftragsartID, Auftragsart, AbFreigabeJN, PsFreigabeJN, "
                             "LsFreigabeJN, LsDruckenJN, RgDruckenJN) VALUES (1, 1, 'Sofort', 1, 1, 1, 1, 1)"));
    lb::BasisdatenAnlegen(unit, 1, QStringLiteral("bench"));
    // the orders entered draw their numbers far from those written for the chain alone
    unit.exec(QStringLiteral("INSERT INTO Nummernkreise (Mandant, Schluessel, WertVon) VALUES (1, 'auko', 100000000)"));
    unit.exec(QStringLiteral("INSERT INTO Preislistenkopf (Mandant, PreislisteID, Preisliste) VALUES (1, 1, 'Handel')"));
    for (int k = 0; k < kPlaetze; ++k) {
        unit.exec(QStringLiteral("INSERT INTO Kunden (Mandant, KundenID, Name1) VALUES (1, ?, ?)"),
            { k + 1, QStringLiteral("Kunde %1").arg(k + 1) });
        unit.exec(
            QStringLiteral("INSERT INTO KundenPreislisten (Mandant, KundenID, PreislisteID, Prioritaet) VALUES (1, ?, 1, 1)"),
            { k + 1 });
        for (int p = 1; p <= kPositionen; ++p) {
            unit.exec(QStringLiteral("INSERT INTO Artikelstamm (Mandant, ArtikelNr, ArtikelbezKurz, MengeneinheitID, Gewicht) "
                                     "VALUES (1, ?, ?, 1, 1)"),
                { artikel(k, p), artikel(k, p) });
            unit.exec(QStringLiteral("INSERT INTO ArtikelstammLager (Mandant, ArtikelNr, ChargeJN) VALUES (1, ?, 0)"),
                { artikel(k, p) });
            // the customer's price list: 12.50 from one piece, 11.90 from ten
            for (const auto& [ab, preis] : { std::pair { 1, 12.5 }, std::pair { 10, 11.9 } })
                unit.exec(QStringLiteral("INSERT INTO Preislistenposition (Mandant, PreislisteID, ArtikelNr, AbMenge, BisMenge, "
                                         "Preis, Rabatt) VALUES (1, 1, ?, ?, 0, ?, 0)"),
                    { artikel(k, p), ab, preis });
        }
    }
    unit.commit();
    const Session s = sitzung();
    for (int k = 0; k < kPlaetze; ++k)
        for (int p = 1; p <= kPositionen; ++p) {
            lb::Zugang z;
            z.buchungsartID = 4;
            z.artikelNr = artikel(k, p);
            z.ort = { 1, 1, 0, 0, {} };
            z.datumBewegung = QDate::currentDate();
            z.mengeneinheitID = 1;
            z.mengeProPack = Decimal(100000000);
            z.menge = Decimal(100000000);
            z.einzelgewicht = Decimal(1);
            z.gesamtgewicht = Decimal(100000000);
            db::UnitOfWork u(b.db());
            const QList<qint64> tmp = lb::tmpLagerbuchung(s, u, z, 1, 0);
            u.commit();
            lb::Buchungseinheiten(s, b.db(), { tmp, lb::Art::Frei, false, false });
        }
    {
        db::UnitOfWork u(b.db());
        for (int a = 1; a <= kGemeinsam; ++a) {
            u.exec(
                QStringLiteral("INSERT INTO Artikelstamm (Mandant, ArtikelNr, ArtikelbezKurz, MengeneinheitID) VALUES (1, ?, ?, "
                               "1)"),
                { gemeinsam(a), gemeinsam(a) });
            u.exec(QStringLiteral("INSERT INTO ArtikelstammLager (Mandant, ArtikelNr, ChargeJN) VALUES (1, ?, 1)"),
                { gemeinsam(a) });
        }
        u.commit();
    }
    for (int e = 0; e < kEinheitenGemeinsam; ++e)
        for (int a = 1; a <= kGemeinsam; ++a) {
            lb::Zugang z;
            z.buchungsartID = 4;
            z.artikelNr = gemeinsam(a);
            z.ort = { 1, 1, 0, 0, {} };
            z.charge = QStringLiteral("%1-C%2").arg(gemeinsam(a)).arg(e + 1);
            z.verfalldatum = QDate::currentDate().addDays(30 * (kEinheitenGemeinsam - e));
            z.datumBewegung = QDate::currentDate();
            z.mengeneinheitID = 1;
            z.mengeProPack = Decimal(kMengeGemeinsam);
            z.menge = Decimal(kMengeGemeinsam);
            z.einzelgewicht = Decimal(1);
            z.gesamtgewicht = Decimal(kMengeGemeinsam);
            db::UnitOfWork u(b.db());
            const QList<qint64> tmp = lb::tmpLagerbuchung(s, u, z, 1, 0);
            u.commit();
            lb::Buchungseinheiten(s, b.db(), { tmp, lb::Art::Frei, true, false });
        }
}

// `anzahl` released orders of customer `platz + 1` with 5 positions of its articles, or with
// `geteilt` 3 positions of 3 units each of the shared articles (each order leaves out another
// one); their numbers. Written set by set, outside the measured time.
QList<qint64> auftraegeAnlegen(db::Database& db, int platz, int anzahl, bool geteilt = false)
{
    static std::atomic<qint64> naechste { 1 };
    QList<qint64> nummern;
    const int jahr = QDate::currentDate().year();
    db::UnitOfWork unit(db);
    for (int i = 0; i < anzahl; ++i) {
        const qint64 nr = naechste++;
        nummern.append(nr);
        unit.exec(
            QStringLiteral("INSERT INTO Auftragskopf (Mandant, AuftragsNr, AuftragsJahr, StandortID, KundenID, "
                           "AuftragsartID, Verarbeitungsstatus, Bestelldatum, Liefertermin) VALUES (1, ?, ?, 1, ?, 1, 15, ?, "
                           "?)"),
            { nr, jahr, platz + 1, QDateTime::currentDateTime(), QDateTime::currentDateTime() });
        QStringList positionen;
        if (geteilt) {
            for (int a = 1; a <= kGemeinsam; ++a)
                if (a - 1 != int((platz + nr) % kGemeinsam))
                    positionen.append(gemeinsam(a));
        } else {
            for (int p = 1; p <= kPositionen; ++p)
                positionen.append(artikel(platz, p));
        }
        for (qsizetype p = 0; p < positionen.size(); ++p)
            unit.exec(
                QStringLiteral("INSERT INTO Auftragsposition (Mandant, AuftragsNr, AuftragsJahr, Auftragsposition, "
                               "StandortID, Verarbeitungsstatus, ArtikelNr, Menge, MengeneinheitID, Preis, PreisProeinheit, "
                               "Rabatt, ust, Positionswert, VersandLagerID) VALUES (1, ?, ?, ?, 1, 15, ?, 3, 1, 12.5, 1, 0, "
                               "0.19, 37.5, 1)"),
                { nr, jahr, qint32(p + 1), positionen.at(p) });
    }
    unit.commit();
    return nummern;
}

// Prints as the chain asks for them: the report command's rows laid out by the report's design.
std::function<void(const V::Druck&)> drucker(const std::shared_ptr<db::Database>& verbindung)
{
    auto befehle = std::make_shared<printing::ReportCommands>(verbindung);
    return [befehle](const V::Druck& d) {
        const db::RowSet rows = befehle->run(d.befehl, d.werte);
        benchmark::DoNotOptimize(printing::engine::layoutReport(printing::engine::loadDesign(d.bericht), rows).pageCount());
    };
}

// An order entered as the order window enters it: the head (number "AuKo", released by its
// order type) and five positions, each article's price found from the customer's price list,
// in one unit of work. Its number.
qint64 auftragErfassen(const Session& s, db::Database& db, int platz)
{
    namespace A = sales::modAuftrag;
    return db::UnitOfWork::retrying(db, [&](db::UnitOfWork& unit) {
        const QDate heute = QDate::currentDate();
        A::Kopf kopf;
        kopf.mandant = 1;
        kopf.standortID = 1;
        kopf.kundenID = platz + 1;
        kopf.auftragsartID = 1;
        kopf.bestelldatum = heute;
        kopf.liefertermin = heute;
        kopf.status = A::Anlagestatus(unit, kopf);
        const A::Auftrag auftrag = A::KopfAnlegen(s, unit, kopf);
        for (int p = 1; p <= kPositionen; ++p) {
            const Decimal menge(3);
            const auto preise = sales::modPreisfindung::ArtikelPreisfinden(db, 1, kopf.kundenID, artikel(platz, p), menge, true);
            if (!preise)
                throw std::runtime_error("no price found");
            A::Position pos;
            pos.artikelNr = artikel(platz, p);
            pos.menge = menge;
            pos.preis = preise->preis;
            pos.rabatt = preise->rabatt;
            pos.mengeneinheitID = 1;
            pos.versandLagerID = 1;
            pos.liefertermin = heute;
            pos.ust = *Decimal::parseC(u"0.19");
            pos.gewicht = preise->gewicht;
            A::PositionSpeichern(s, unit, auftrag, 1, p, pos, kopf.status);
        }
        return auftrag.nummer;
    });
}

// The rows of every table of the schema (the names come from the catalogue).
std::map<QString, qint64> tabellenZeilen(db::Database& db)
{
    std::map<QString, qint64> n;
    for (const QString& t : db.tables())
        n[t.toLower()] = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + t).toLongLong();
    return n;
}

// The rows a run added (or took away) per table: the tables whose count changed.
std::map<QString, qint64> geschrieben(const std::map<QString, qint64>& vorher, const std::map<QString, qint64>& nachher)
{
    std::map<QString, qint64> d;
    for (const auto& [t, n] : nachher)
        if (const auto it = vorher.find(t); n != (it == vorher.end() ? 0 : it->second))
            d[t] = n - (it == vorher.end() ? 0 : it->second);
    return d;
}

// What the chain and the reference added per table in their last run on each engine, and the
// statements that wrote (the chain's from its counted pass); the reference's statements that
// failed.
std::map<QString, qint64> g_ketteZeilen[2];
std::map<QString, qint64> g_rohZeilen[2];
std::map<QString, qint64> g_rohSchritteZeilen[2];
Anweisungen g_ketteAnweisungen[2];
Anweisungen g_rohAnweisungen[2];
Anweisungen g_rohSchritteAnweisungen[2];
std::atomic<int> g_rohFehler[2];

// The statements that write which the chain runs for `kGezaehlt` more orders, on its connection
// and on the prints' one (the observer sees every statement the layer runs). Run apart from the
// measured orders: the observer takes the values of every statement.
Anweisungen ketteZaehlen(db::Database& db, db::Database& berichte, V::Kontext& ctx, int& fehler)
{
    const QList<qint64> nummern = auftraegeAnlegen(db, 0, kGezaehlt);
    Anweisungen a;
    QHash<QString, QStringList> arten;
    const auto zaehlen = [&a, &arten](const QString& sql, const QVariantList&) {
        auto it = arten.constFind(sql);
        if (it == arten.constEnd())
            it = arten.insert(sql, schreibarten(sql));
        a.zaehlen(*it);
    };
    db.setStatementObserver(zaehlen);
    berichte.setStatementObserver(zaehlen);
    const auto ende = [&] {
        db.setStatementObserver({});
        berichte.setStatementObserver({});
    };
    try {
        for (qint64 nr : nummern)
            if (!V::PackscheinErstellen(ctx, 1, 1, 1, nr, QDate::currentDate().year()).erledigt())
                ++fehler;
    } catch (...) {
        ende();
        throw;
    }
    ende();
    a.auftraege = nummern.size();
    return a;
}

// Where the reference differs from the chain: the rows per table (both over their measured
// orders) and the statements that write per kind and table, per order. Empty when they agree.
QString abweichungen(const std::map<QString, qint64>& ketteZeilen, const std::map<QString, qint64>& rohZeilen,
    const Anweisungen& kette, const Anweisungen& roh)
{
    QString out;
    std::map<QString, qint64> tabellen = ketteZeilen;
    tabellen.insert(rohZeilen.begin(), rohZeilen.end());
    for (const auto& [t, unused] : tabellen) {
        const qint64 k = ketteZeilen.count(t) ? ketteZeilen.at(t) : 0;
        const qint64 r = rohZeilen.count(t) ? rohZeilen.at(t) : 0;
        if (k != r)
            out += QStringLiteral(" rows %1: %2 against %3;").arg(t).arg(k).arg(r);
    }
    if (kette.auftraege == 0 || roh.auftraege == 0)
        return out + QStringLiteral(" statements not counted;");
    if (kette.anweisungen * roh.auftraege != roh.anweisungen * kette.auftraege)
        out += QStringLiteral(" statements that write: %1 against %2 an order;")
                   .arg(double(kette.anweisungen) / double(kette.auftraege), 0, 'g', 4)
                   .arg(double(roh.anweisungen) / double(roh.auftraege), 0, 'g', 4);
    std::map<QString, qint64> arten = kette.je;
    arten.insert(roh.je.begin(), roh.je.end());
    for (const auto& [art, unused] : arten) {
        const qint64 k = kette.je.count(art) ? kette.je.at(art) : 0;
        const qint64 r = roh.je.count(art) ? roh.je.at(art) : 0;
        if (k * roh.auftraege != r * kette.auftraege)
            out += QStringLiteral(" %1: %2 against %3 an order;")
                       .arg(art)
                       .arg(double(k) / double(kette.auftraege), 0, 'g', 4)
                       .arg(double(r) / double(roh.auftraege), 0, 'g', 4);
    }
    return out;
}

// The writes per order, kind by kind: "update auftragskopf 4, ...".
QString jeAuftrag(const Anweisungen& a)
{
    QString out;
    for (const auto& [art, n] : a.je)
        out += QStringLiteral("%1%2 %3")
                   .arg(out.isEmpty() ? QString() : QStringLiteral(", "), art)
                   .arg(double(n) / double(std::max<qint64>(a.auftraege, 1)), 0, 'g', 4);
    return out;
}

// The statements of the chain per order, by kind, over 20 orders run outside the measured
// time; with TARVIK_BENCH_TRACE set, every statement of the last of them.
void statementsProAuftrag(BenchDatabase& b, int engine)
{
    const Session s = sitzung();
    V::Kontext ctx { s, b.db(), {} };
    const QList<qint64> nummern = auftraegeAnlegen(b.db(), 0, 20);
    std::map<QString, int> arten;
    QStringList letzte;
    b.db().setStatementObserver([&](const QString& sql, const QVariantList&) {
        ++arten[sql.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty).toUpper()];
        letzte.append(sql);
    });
    for (qint64 nr : nummern) {
        letzte.clear();
        V::PackscheinErstellen(ctx, 1, 1, 1, nr, QDate::currentDate().year());
    }
    b.db().setStatementObserver({});
    std::printf("%s: statements of the chain per order (20 orders, without prints):", BenchEngines::name(engine));
    for (const auto& [art, n] : arten)
        std::printf(" %s %.1f", qPrintable(art), double(n) / double(nummern.size()));
    std::printf("\n");
    if (!qEnvironmentVariableIsEmpty("TARVIK_BENCH_TRACE"))
        for (const QString& sql : std::as_const(letzte))
            std::printf("  %s\n", qPrintable(sql));
}

void BM_Verkaufskette(benchmark::State& state)
{
    const int engine = int(state.range(0));
    BenchDatabase& b = g_engines->get(engine);
    const Session s = sitzung();
    std::shared_ptr<db::Database> berichte = b.openSecond();
    V::Kontext ctx { s, b.db(), drucker(berichte) };
    int fehler = 0;
    // A database in use has its planner statistics: a warm-up of 50 orders fills the chain's
    // tables, then they are analysed (PostgreSQL's autovacuum would do the same within its
    // first minute; until then a fresh database plans the prints' joins as if its tables were
    // empty).
    for (qint64 nr : auftraegeAnlegen(b.db(), 0, 50))
        if (!V::PackscheinErstellen(ctx, 1, 1, 1, nr, QDate::currentDate().year()).erledigt())
            ++fehler;
    b.db().analyze(true);
    for (auto _ : state) {
        state.PauseTiming();
        const QList<qint64> nummern = auftraegeAnlegen(b.db(), 0, kAuftraege);
        const auto vorher = tabellenZeilen(b.db());
        state.ResumeTiming();
        for (qint64 nr : nummern)
            if (!V::PackscheinErstellen(ctx, 1, 1, 1, nr, QDate::currentDate().year()).erledigt())
                ++fehler;
        state.PauseTiming();
        g_ketteZeilen[engine] = geschrieben(vorher, tabellenZeilen(b.db()));
        g_ketteAnweisungen[engine] = ketteZaehlen(b.db(), *berichte, ctx, fehler);
        state.ResumeTiming();
    }
    state.counters["orders/s"] = benchmark::Counter(double(state.iterations()) * kAuftraege, benchmark::Counter::kIsRate);
    state.counters["failed"] = fehler;
    state.SetLabel(BenchEngines::name(engine));
}

// Order entry with price finding and the chain, order by order, as a sales office works, from
// the order's entry to its invoice: what the entry takes of it is counted apart.
void BM_ErfassungUndKette(benchmark::State& state)
{
    const int engine = int(state.range(0));
    BenchDatabase& b = g_engines->get(engine);
    const Session s = sitzung();
    std::shared_ptr<db::Database> berichte = b.openSecond();
    V::Kontext ctx { s, b.db(), drucker(berichte) };
    int fehler = 0;
    double erfassung = 0;
    for (auto _ : state) {
        QElapsedTimer uhr;
        for (int i = 0; i < kAuftraege; ++i) {
            uhr.start();
            const qint64 nr = auftragErfassen(s, b.db(), 0);
            erfassung += double(uhr.nsecsElapsed()) / 1e9;
            if (!V::PackscheinErstellen(ctx, 1, 1, 1, nr, QDate::currentDate().year()).erledigt())
                ++fehler;
        }
    }
    state.counters["orders/s"] = benchmark::Counter(double(state.iterations()) * kAuftraege, benchmark::Counter::kIsRate);
    state.counters["entry s"] = erfassung / double(state.iterations());
    state.counters["failed"] = fehler;
    state.SetLabel(BenchEngines::name(engine));
}

// The reference, one transaction an order (BM_Rohschreiben) or in the chain's four units of
// work (BM_RohschreibenSchritte: what the chain's design can reach on this machine before any
// read or print).
void rohschreiben(benchmark::State& state, bool schritte)
{
    const int engine = int(state.range(0));
    BenchDatabase& b = g_engines->get(engine);
    {
        const auto schreiber = Verkaufsreferenz::oeffnen(b.connectionText(), b.db(), 0, g_rohFehler[engine]);
        for (auto _ : state) {
            state.PauseTiming();
            const QList<qint64> nummern = auftraegeAnlegen(b.db(), 0, kAuftraege);
            const auto vorher = tabellenZeilen(b.db());
            schreiber->zaehlerLeeren();
            state.ResumeTiming();
            for (qint64 nr : nummern)
                schreiber->auftrag(nr, true, schritte);
            state.PauseTiming();
            (schritte ? g_rohSchritteZeilen : g_rohZeilen)[engine] = geschrieben(vorher, tabellenZeilen(b.db()));
            (schritte ? g_rohSchritteAnweisungen : g_rohAnweisungen)[engine] = schreiber->anweisungen(nummern.size());
            state.ResumeTiming();
        }
    }
    state.counters["orders/s"] = benchmark::Counter(double(state.iterations()) * kAuftraege, benchmark::Counter::kIsRate);
    state.counters["failed"] = g_rohFehler[engine].load();
    state.SetLabel(BenchEngines::name(engine));
}

void BM_Rohschreiben(benchmark::State& state)
{
    rohschreiben(state, false);
}

void BM_RohschreibenSchritte(benchmark::State& state)
{
    rohschreiben(state, true);
}

// Steps that failed and steps run again (after a deadlock or serialization failure) over all
// runs of the 8 connections, own articles and shared stock: the goal is no failure in any run,
// which the medians alone would not show.
std::atomic<int> g_fehlgeschlagen[2];
std::atomic<int> g_wiederholt[2];

// One connection running the chain for 100 orders of its customer, then `plaetze` connections
// at once, each for 100 orders of its own customer and articles, then `plaetze` connections at
// once on the shared articles and units, taken in turn in every run so that all meet the same
// machine (the disk's flushes, which every commit waits for, are shared with other programs and
// change from minute to minute). Beside them the same for the reference (Verkaufsreferenz, in the
// chain's four units of work), with the number ranges' draws and without them: what this
// machine and server give for 8 connections of such work when nothing is shared.
void BM_Arbeitsplaetze(benchmark::State& state)
{
    BenchDatabase& b = g_engines->get(1);
    const int plaetze = int(state.range(0));
    constexpr int kJePlatz = 100;
    std::atomic<int> abgelehnt { 0 };
    std::shared_ptr<db::Database> beobachter = b.openSecond();
    QHash<QString, qint64> warten[2];
    // The statistics of a database in use (see BM_Verkaufskette): run alone, the chain's tables
    // would be analysed empty, and every statement on them would read them whole as they grow.
    {
        const Session s = sitzung();
        V::Kontext ctx { s, b.db(), {} };
        for (const bool geteilt : { false, true })
            for (qint64 nr : auftraegeAnlegen(b.db(), 0, 50, geteilt))
                if (!V::PackscheinErstellen(ctx, 1, 1, 1, nr, QDate::currentDate().year()).erledigt())
                    ++abgelehnt;
        b.db().analyze(true);
    }
    struct Lauf {
        double sekunden = 0;
        int fehlgeschlagen = 0; // runs that ended with a failed step
        int wiederholt = 0; // steps run again
    };
    // `n` connections at once over their orders; the seconds they took. With `warte`, what the
    // connections wait for, sampled every 5 ms from a connection of its own while they run: the
    // wait event of each active one, the table of a lock waited for (of a row's, the table whose
    // row lock the waiter has queued for) and the last statement of the connection that holds it.
    const auto lauf = [&](const QList<QList<qint64>>& nummern, QHash<QString, qint64>* warte) {
        QElapsedTimer uhr;
        uhr.start();
        QList<QThread*> threads;
        std::atomic<int> fehlgeschlagen { 0 };
        std::atomic<int> wiederholt { 0 };
        for (qsizetype p = 0; p < nummern.size(); ++p)
            threads.append(QThread::create([&b, &nummern, &abgelehnt, &fehlgeschlagen, &wiederholt, p] {
                std::shared_ptr<db::Database> verbindung = b.openSecond();
                const Session s = sitzung(int(p));
                V::Kontext ctx { s, *verbindung, {} };
                for (qint64 nr : nummern.at(p)) {
                    const V::Ergebnis r = V::PackscheinErstellen(ctx, 1, qint32(p) + 1, 1, nr, QDate::currentDate().year());
                    wiederholt += r.wiederholungen;
                    if (r.ausgang == V::Ausgang::Fehlgeschlagen) {
                        if (fehlgeschlagen++ == 0)
                            std::printf("  failed: %s\n", qPrintable(r.fehler));
                    } else if (!r.erledigt()) {
                        ++abgelehnt;
                    }
                }
            }));
        for (QThread* t : threads)
            t->start();
        while (std::any_of(threads.cbegin(), threads.cend(), [](QThread* t) { return !t->isFinished(); })) {
            if (warte) {
                db::RowSet proben;
                try {
                    proben = beobachter->query(QStringLiteral(
                        "SELECT COALESCE(a.wait_event_type || '/' || a.wait_event, 'CPU') || COALESCE(' ' || (SELECT "
                        "c.relname FROM pg_locks l JOIN pg_class c ON c.oid = l.relation WHERE l.pid = a.pid AND (NOT "
                        "l.granted OR (l.locktype = 'tuple' AND a.wait_event = 'transactionid')) ORDER BY l.granted LIMIT "
                        "1), '') || COALESCE(' held by: ' || (SELECT LEFT(b.query, 48) FROM pg_stat_activity b WHERE b.pid = "
                        "(pg_blocking_pids(a.pid))[1] LIMIT 1), '') AS w FROM pg_stat_activity a WHERE a.state = 'active' AND "
                        "a.backend_type = 'client backend' AND a.pid <> pg_backend_pid()"));
                } catch (const db::DbError&) {
                    // a sample the server could not take (its view changed while read) is left out
                }
                for (const db::Row r : proben)
                    ++(*warte)[r.text(QStringLiteral("w"))];
            }
            QThread::msleep(5);
        }
        for (QThread* t : threads) {
            t->wait();
            delete t;
        }
        return Lauf { double(uhr.nsecsElapsed()) / 1e9, fehlgeschlagen.load(), wiederholt.load() };
    };
    // The same for the reference, each workstation through a connection of its own.
    const auto rohLauf = [&](const QList<QList<qint64>>& nummern, bool nummernkreise) {
        QElapsedTimer uhr;
        uhr.start();
        QList<QThread*> threads;
        for (qsizetype p = 0; p < nummern.size(); ++p)
            threads.append(QThread::create([&b, &nummern, nummernkreise, p] {
                const auto schreiber = Verkaufsreferenz::oeffnen(b.connectionText(), b.db(), int(p), g_rohFehler[1]);
                for (qint64 nr : nummern.at(p))
                    schreiber->auftrag(nr, nummernkreise, true);
            }));
        for (QThread* t : threads)
            t->start();
        for (QThread* t : threads) {
            t->wait();
            delete t;
        }
        return double(uhr.nsecsElapsed()) / 1e9;
    };
    const auto anlegen = [&](int anzahl, bool geteilt) {
        QList<QList<qint64>> nummern;
        for (int p = 0; p < anzahl; ++p)
            nummern.append(auftraegeAnlegen(b.db(), p, kJePlatz, geteilt));
        return nummern;
    };
    double eins = 0;
    Lauf alle;
    Lauf geteilt;
    double rohEins = 0;
    double rohAlle = 0;
    double freiEins = 0;
    double freiAlle = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QList<QList<qint64>> allein = anlegen(1, false);
        const QList<QList<qint64>> nummern = anlegen(plaetze, false);
        const QList<QList<qint64>> gemeinsame = anlegen(plaetze, true);
        const QList<QList<qint64>> rohAllein = anlegen(1, false);
        const QList<QList<qint64>> rohNummern = anlegen(plaetze, false);
        const QList<QList<qint64>> freiAllein = anlegen(1, false);
        const QList<QList<qint64>> freiNummern = anlegen(plaetze, false);
        state.ResumeTiming();
        eins += lauf(allein, nullptr).sekunden;
        const Lauf a = lauf(nummern, &warten[0]);
        const Lauf g = lauf(gemeinsame, &warten[1]);
        alle.sekunden += a.sekunden;
        alle.fehlgeschlagen += a.fehlgeschlagen;
        alle.wiederholt += a.wiederholt;
        geteilt.sekunden += g.sekunden;
        geteilt.fehlgeschlagen += g.fehlgeschlagen;
        geteilt.wiederholt += g.wiederholt;
        g_fehlgeschlagen[0] += a.fehlgeschlagen;
        g_fehlgeschlagen[1] += g.fehlgeschlagen;
        g_wiederholt[0] += a.wiederholt;
        g_wiederholt[1] += g.wiederholt;
        std::printf("  %d connections: own articles %.1f orders/s (%d failed, %d run again), shared stock %.1f orders/s (%d "
                    "failed, %d run again)\n",
            plaetze, double(plaetze * kJePlatz) / a.sekunden, a.fehlgeschlagen, a.wiederholt,
            double(plaetze * kJePlatz) / g.sekunden, g.fehlgeschlagen, g.wiederholt);
        rohEins += rohLauf(rohAllein, true);
        rohAlle += rohLauf(rohNummern, true);
        freiEins += rohLauf(freiAllein, false);
        freiAlle += rohLauf(freiNummern, false);
    }
    for (int modus : { 0, 1 }) {
        std::vector<std::pair<qint64, QString>> liste;
        qint64 summe = 0;
        for (auto it = warten[modus].cbegin(); it != warten[modus].cend(); ++it) {
            liste.emplace_back(it.value(), it.key());
            summe += it.value();
        }
        std::sort(liste.rbegin(), liste.rend());
        std::printf("\n%d connections, %s, %lld samples of the active ones:\n", plaetze,
            modus == 0 ? "own articles" : "shared stock", summe);
        for (const auto& [n, was] : liste)
            if (n * 200 >= summe)
                std::printf("  %5.1f %%  %s\n", 100.0 * double(n) / double(summe), qPrintable(was));
    }
    qint64 doppelt = 0;
    for (const char* sql : { "SELECT COUNT(*) - COUNT(DISTINCT PackscheinNr) FROM Packscheinkopf",
             "SELECT COUNT(*) - COUNT(DISTINCT LieferscheinNr) FROM Lieferscheinkopf",
             "SELECT COUNT(*) - COUNT(DISTINCT RechnungsNr) FROM VKRechnungskopf",
             "SELECT COUNT(*) - COUNT(DISTINCT TransportID) FROM Transportprotokoll" })
        doppelt += b.db().scalar(QString::fromLatin1(sql)).toLongLong();
    const double n = double(state.iterations());
    state.counters["1 conn/s"] = n * kJePlatz / eins;
    state.counters["n conns/s"] = n * plaetze * kJePlatz / alle.sekunden;
    state.counters["shared/s"] = n * plaetze * kJePlatz / geteilt.sekunden;
    state.counters["ratio"] = (double(plaetze) * eins) / alle.sekunden;
    state.counters["shared ratio"] = alle.sekunden / geteilt.sekunden;
    state.counters["raw ratio"] = (double(plaetze) * rohEins) / rohAlle;
    state.counters["raw free ratio"] = (double(plaetze) * freiEins) / freiAlle;
    state.counters["raw 1 conn/s"] = n * kJePlatz / rohEins;
    state.counters["raw n conns/s"] = n * plaetze * kJePlatz / rohAlle;
    state.counters["refused"] = abgelehnt.load();
    state.counters["failed"] = alle.fehlgeschlagen;
    state.counters["shared failed"] = geteilt.fehlgeschlagen;
    state.counters["run again"] = alle.wiederholt;
    state.counters["shared run again"] = geteilt.wiederholt;
    state.counters["duplicates"] = double(doppelt);
    state.SetLabel(QStringLiteral("PostgreSQL, 1 and %1 connections in turn").arg(plaetze).toStdString());
}

// Prints the goals from the medians of three: the chain against its reference on each engine,
// 8 connections against one, with the machine's load beside them.
class RatioReporter : public MedianReporter {
public:
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::string last;
        std::getline(std::ifstream("/proc/loadavg"), last);
        std::printf("\nGoals (medians of three; load average now %s)\n", last.c_str());
        for (int e : { 0, 1 }) {
            const std::string kette = "BM_Verkaufskette/" + std::to_string(e);
            const std::string roh = "BM_Rohschreiben/" + std::to_string(e);
            const std::string erfassung = "BM_ErfassungUndKette/" + std::to_string(e);
            const char* name = BenchEngines::name(e);
            if (m_times.count(kette)) {
                const double proSekunde = m_counters[kette + ":orders/s"];
                std::printf("%s: the chain, %d orders x %d lines, prints laid out: %.1f orders/s real (%.0f ms)%s\n", name,
                    kAuftraege, kPositionen, proSekunde, m_times[kette].first,
                    e == 0 ? (proSekunde >= 500 ? " (goal >= 500) ok" : " (goal >= 500) MISSED") : "");
            }
            if (m_times.count(erfassung)) {
                const double proSekunde = m_counters[erfassung + ":orders/s"];
                const double erfasst = m_counters[erfassung + ":entry s"];
                std::printf("%s: order entry with price finding and the chain, %d orders x %d lines: %.1f orders/s real "
                            "(entry %.0f ms of %.0f)\n",
                    name, kAuftraege, kPositionen, proSekunde, erfasst * 1000, m_times[erfassung].first);
            }
            if (!m_times.count(kette) || !m_times.count(roh))
                continue;
            // The ratio only over the same writes: every table the chain wrote with as many rows
            // written by the reference, as many statements that write of each kind on each table
            // per order, and no statement of the reference failed.
            QString zeilen;
            for (const auto& [t, n] : g_ketteZeilen[e])
                zeilen += QStringLiteral(" %1 %2").arg(t).arg(double(n) / kAuftraege, 0, 'g', 4);
            const Anweisungen& k = g_ketteAnweisungen[e];
            const Anweisungen& r = g_rohAnweisungen[e];
            std::printf("%s: rows written an order by the chain:%s\n", name, qPrintable(zeilen));
            std::printf("%s: statements that write, an order: the chain %.4g (%lld orders counted; %s), the reference "
                        "%.4g\n",
                name, double(k.anweisungen) / double(std::max<qint64>(k.auftraege, 1)), k.auftraege, qPrintable(jeAuftrag(k)),
                double(r.anweisungen) / double(std::max<qint64>(r.auftraege, 1)));
            const QString abweichung = abweichungen(g_ketteZeilen[e], g_rohZeilen[e], g_ketteAnweisungen[e], g_rohAnweisungen[e]);
            if (!abweichung.isEmpty() || g_rohFehler[e].load() != 0 || g_ketteZeilen[e].empty()) {
                std::printf("%s: chain / reference NOT REPORTED: the reference's writes differ from the chain's (chain against "
                            "reference:%s %d statements of the reference failed) MISSED\n",
                    name, qPrintable(abweichung), g_rohFehler[e].load());
                continue;
            }
            const double real = m_times[kette].first / m_times[roh].first;
            const double cpu = m_times[kette].second / m_times[roh].second;
            std::printf("%s: chain / reference (the same rows and statements that write, through %s, each prepared once, one "
                        "transaction an order) %6.2fx real, %6.2fx CPU (%.0f against %.0f ms; reference %.1f orders/s) (goal "
                        "<= 3x real) %s\n",
                name, e == 0 ? "sqlite3" : "libpq", real, cpu, m_times[kette].first, m_times[roh].first,
                m_counters[roh + ":orders/s"], real <= 3 ? "ok" : "MISSED");
            const std::string schritte = "BM_RohschreibenSchritte/" + std::to_string(e);
            if (m_times.count(schritte)) {
                const QString anders
                    = abweichungen(g_ketteZeilen[e], g_rohSchritteZeilen[e], g_ketteAnweisungen[e], g_rohSchritteAnweisungen[e]);
                if (anders.isEmpty())
                    std::printf("%s: the reference in the chain's four units of work: %.1f orders/s real (%.0f ms), what the "
                                "chain's steps could reach on this machine without a read or a print; the chain %.2fx that\n",
                        name, m_counters[schritte + ":orders/s"], m_times[schritte].first,
                        m_times[kette].first / m_times[schritte].first);
                else
                    std::printf("%s: the reference in four units of work NOT REPORTED: its writes differ from the chain's:%s\n",
                        name, qPrintable(anders));
            }
        }
        const std::string acht = "BM_Arbeitsplaetze/8:";
        if (m_counters.count(acht + "ratio")) {
            const double r = m_counters[acht + "ratio"];
            std::printf("PostgreSQL: 8 connections / one %6.2fx (%.1f against %.1f orders/s), %.0f duplicates, %.0f refused "
                        "(goal >= 5x, none) %s\n",
                r, m_counters[acht + "n conns/s"], m_counters[acht + "1 conn/s"], m_counters[acht + "duplicates"],
                m_counters[acht + "refused"],
                r >= 5 && m_counters[acht + "duplicates"] == 0 && m_counters[acht + "refused"] == 0 ? "ok" : "MISSED");
            const double g = m_counters[acht + "shared ratio"];
            std::printf("PostgreSQL: shared stock, 8 connections %.1f orders/s = %6.2fx the own articles' (real time), %d "
                        "failed and %d run again in all runs (own articles: %d failed, %d run again) (goal >= 0.8x, "
                        "none failed) %s\n",
                m_counters[acht + "shared/s"], g, g_fehlgeschlagen[1].load(), g_wiederholt[1].load(), g_fehlgeschlagen[0].load(),
                g_wiederholt[0].load(),
                g >= 0.8 && g_fehlgeschlagen[1].load() == 0 && g_fehlgeschlagen[0].load() == 0 ? "ok" : "MISSED");
            std::printf("PostgreSQL: the reference in four units of work, 8 connections / one %6.2fx with the number "
                        "ranges' draws (%.1f against %.1f orders/s), %6.2fx without (what this machine and server give)\n",
                m_counters[acht + "raw ratio"], m_counters[acht + "raw n conns/s"], m_counters[acht + "raw 1 conn/s"],
                m_counters[acht + "raw free ratio"]);
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    tarvik::tuneAllocator();
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    BenchEngines engines;
    g_engines = &engines;
    const std::vector<int> list = engines.open(fill);
    for (int e : list)
        statementsProAuftrag(engines.get(e), e);
    for (int e : list) {
        medianOfThree(benchmark::RegisterBenchmark("BM_Rohschreiben", BM_Rohschreiben))
            ->Arg(e)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        medianOfThree(benchmark::RegisterBenchmark("BM_RohschreibenSchritte", BM_RohschreibenSchritte))
            ->Arg(e)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        medianOfThree(benchmark::RegisterBenchmark("BM_Verkaufskette", BM_Verkaufskette))
            ->Arg(e)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        medianOfThree(benchmark::RegisterBenchmark("BM_ErfassungUndKette", BM_ErfassungUndKette))
            ->Arg(e)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    if (engines.postgres)
        medianOfThree(benchmark::RegisterBenchmark("BM_Arbeitsplaetze", BM_Arbeitsplaetze))
            ->Arg(kPlaetze)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
