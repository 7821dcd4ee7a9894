/*
 * Writes the database changes of a whole sale, from reservation through packing slip, delivery
 * note and posting to the invoice, as a fixed series of prepared statements on a BareEngine, as a
 * reference for the same work done elsewhere. The constructor prepares the statements and looks up
 * the stock units; each call of auftrag then binds values and runs them in order. The statements
 * sit in m_anweisungen and are referred to by index, with their kinds and run counts, which
 * anweisungen adds up. Each write is checked against the number of rows it must change.
 */
#include "Verkaufsreferenz.h"

#include "BareEngine.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <stdexcept>
#include <vector>

using namespace tarvik;

// Workstation 3, position 2 gives "W3-A2". The articles must exist under these names, each with a
// stock unit, before a Rohschreiber is built.
QString artikel(int platz, int pos)
{
    return QStringLiteral("W%1-A%2").arg(platz).arg(pos);
}

QStringList schreibarten(const QString& sql)
{
    // Finds each INSERT INTO, DELETE FROM and UPDATE with its table. UPDATE counts only when a
    // table name, perhaps with an alias, and then SET follow, so the DO UPDATE SET of an upsert
    // adds nothing: the upsert appears just as its insert.
    static const QRegularExpression muster(
        QStringLiteral("\\b(?:(INSERT)\\s+(?:OR\\s+\\w+\\s+)?INTO|(DELETE)\\s+FROM|(UPDATE)(?=\\s+(?!SET\\b)[A-Za-z0-9_.]+"
                       "(?:\\s+(?:AS\\s+)?(?!SET\\b)[A-Za-z0-9_]+)?\\s+SET\\b))\\s+([A-Za-z0-9_.]+)"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList arten;
    for (QRegularExpressionMatchIterator it = muster.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Only one of the three groups is filled for a match. "INSERT OR REPLACE INTO Foo" gives
        // "insert foo", and a statement with several writes gives one entry for each, in the order
        // of the text.
        const QString art = !m.captured(1).isEmpty() ? m.captured(1) : !m.captured(2).isEmpty() ? m.captured(2) : m.captured(3);
        arten.append(art.toLower() + QLatin1Char(' ') + m.captured(4).toLower());
    }
    return arten;
}

namespace {

// One workstation's reference, with a connection of its own. Several can work at the same time;
// what they share is the failure counter and the counters for their own numbers in ziehen, both
// atomic.
class Rohschreiber final : public Verkaufsreferenz {
public:
    Rohschreiber(const QString& connectionText, db::Database& layer, int platz, std::atomic<int>& fehler)
        : m_bare(connectionText)
        , m_layer(layer)
        , m_platz(platz)
        , m_fehler(fehler)
        , m_pg(layer.engine() == db::Engine::PostgreSQL)
    {
        // "?, ?, ..." of the five positions
        QString liste;
        for (int p = 1; p <= kPositionen; ++p)
            liste += p == 1 ? QStringLiteral("?") : QStringLiteral(", ?");
        // The new status is the first placeholder, then number and year of the document. The last
        // argument is the number of rows that run insists on: 1 for a head, kPositionen for its
        // positions.
        const auto status = [&](const char* tabelle, const char* wo, int zeilen) {
            return anweisung(QStringLiteral("UPDATE %1 SET Verarbeitungsstatus = ? WHERE Mandant = 1 AND %2")
                                 .arg(QLatin1String(tabelle), QLatin1String(wo)),
                zeilen);
        };
        m_kopfStatus = status("Auftragskopf", "AuftragsNr = ? AND AuftragsJahr = ?", 1);
        m_positionenStatus = status("Auftragsposition", "AuftragsNr = ? AND AuftragsJahr = ?", kPositionen);
        m_psKopfStatus = status("Packscheinkopf", "PackscheinNr = ? AND PackscheinJahr = ?", 1);
        m_psStatus = status("Packscheinposition", "PackscheinNr = ? AND PackscheinJahr = ?", kPositionen);
        m_lsKopfStatus = status("Lieferscheinkopf", "LieferscheinNr = ? AND LieferscheinJahr = ?", 1);
        m_lsStatus = status("Lieferscheinposition", "LieferscheinNr = ? AND LieferscheinJahr = ?", kPositionen);
        // Binds order number and year first, then one value for each position; auftrag builds this
        // list with mit.
        m_positionReserviert = anweisung(
            QStringLiteral("UPDATE Auftragsposition SET ReserviertJN = 1 WHERE Mandant = 1 AND AuftragsNr = ? AND AuftragsJahr = "
                           "? AND Auftragsposition IN (%1)")
                .arg(liste),
            kPositionen);
        m_positionGeliefert = anweisung(
            QStringLiteral("UPDATE Auftragsposition SET Liefermenge = Liefermenge + 3 WHERE Mandant = 1 AND AuftragsNr = ? AND "
                           "AuftragsJahr = ? AND Auftragsposition IN (%1)")
                .arg(liste),
            kPositionen);
        m_positionBerechnet = anweisung(
            QStringLiteral("UPDATE Auftragsposition SET RechnungsMenge = RechnungsMenge + 3 WHERE Mandant = 1 AND AuftragsNr = ? "
                           "AND AuftragsJahr = ? AND Auftragsposition IN (%1)")
                .arg(liste),
            kPositionen);
        // COALESCE lets a unit that has no reserved quantity yet start from 0, since NULL + 3
        // would stay NULL.
        m_einheitReserviert = anweisung(QStringLiteral("UPDATE Buchungseinheiten SET Reserviermenge = COALESCE(Reserviermenge, "
                                                       "0) + 3 WHERE Mandant = 1 AND BuchungsID IN (%1)")
                                            .arg(liste),
            kPositionen);
        // Takes back the 3 that m_einheitReserviert added and removes 3 from stock. A unit with
        // Menge 100 and Reserviermenge NULL goes to 100 and 3, then to 97 and 0, so each order
        // uses up 3 of every unit.
        m_einheitAbgang = anweisung(QStringLiteral("UPDATE Buchungseinheiten SET Menge = Menge - 3, Gewicht = Gewicht - 3, "
                                                   "Reserviermenge = Reserviermenge - 3, AnbruchJN = 1, AnzahlAnbruch = 1 WHERE "
                                                   "Mandant = 1 AND BuchungsID IN (%1)")
                                        .arg(liste),
            kPositionen);
        m_artikelReserviert = anweisung(
            QStringLiteral(
                "UPDATE ArtikelstammLager SET Reserviermenge = Reserviermenge + 3 WHERE Mandant = 1 AND ArtikelNr IN (%1)")
                .arg(liste),
            kPositionen);
        m_artikelAbgang = anweisung(QStringLiteral("UPDATE ArtikelstammLager SET Lagerbestand = Lagerbestand - 3, "
                                                   "Reserviermenge = Reserviermenge - 3 WHERE Mandant = 1 AND ArtikelNr IN (%1)")
                                        .arg(liste),
            kPositionen);
        // This overload makes plain rows without a drawn number. Each row has ten placeholders,
        // which auftrag fills in the same order for each position.
        m_reservierungen = einfuegen({ { "INSERT INTO AuftragsReservierungen (Mandant, StandortID, AuftragsNr, Auftragsposition, "
                                         "AuftragsJahr, Reservierposition, ArtikelBez, Liefertermin, NRArtikelJN, ArtikelNr, "
                                         "Menge, BuchungsID, ReservierArt, DatumAnlage, Anwender)",
            "(1, 1, ?, ?, ?, ?, ?, ?, 0, ?, 3, ?, 'System', ?, ?)", kPositionen } });
        // The numbered rows of each draw: the number's place in a row is "#".
        m_ps = einfuegen({ { "INSERT INTO Packscheinkopf (Mandant, StandortID, AuftragsNr, AuftragsJahr, PackscheinNr, "
                             "PackscheinJahr, Verarbeitungsstatus, DatumAnlage, Anwender)",
                               "(1, 1, ?, ?, #, ?, 100, ?, ?)", 1 },
                             { "INSERT INTO Packscheinposition (Mandant, StandortID, AuftragsNr, AuftragsJahr, Auftragsposition, "
                               "PackscheinNr, PackscheinJahr, Packscheinposition, ArtikelNr, Liefertermin, Auftragsmenge, "
                               "Packmenge, BuchungsID, Verarbeitungsstatus, NRArtikelJN, DatumAnlage, Anwender)",
                                 "(1, 1, ?, ?, ?, #, ?, ?, ?, ?, 3, 3, ?, 100, 0, ?, ?)", kPositionen } },
            "ps", 1);
        m_ls = einfuegen({ { "INSERT INTO Lieferscheinkopf (Mandant, Standort, PackscheinNr, PackscheinJahr, LieferscheinNr, "
                             "LieferscheinJahr, Verarbeitungsstatus, DatumAnlage, Anwender)",
                               "(1, 1, ?, ?, #, ?, 100, ?, ?)", 1 },
                             { "INSERT INTO Lieferscheinposition (Mandant, Standort, LieferscheinNr, LieferscheinJahr, "
                               "Lieferscheinposition, PackscheinNr, PackscheinJahr, Packscheinposition, ArtikelNr, "
                               "Liefertermin, Liefermenge, BuchungsID, Verarbeitungsstatus, NRArtikelJN, DatumAnlage, "
                               "Anwender)",
                                 "(1, 1, #, ?, ?, ?, ?, ?, ?, ?, 3, ?, 100, 0, ?, ?)", kPositionen } },
            "ls", 1);
        // Every row has a number of its own, so the draw takes kPositionen numbers, and auftrag
        // asks for nummer(p - 1) in each row.
        m_journal = einfuegen({ { "INSERT INTO Lagerbewegungen (Mandant, BewegungsID, BuchungsartID, BuchungsID, ArtikelNr, "
                                  "StandortID, LagerID, LagerbereichID, LagerzoneID, Stellplatz, Charge, Verfalldatum, "
                                  "AnbruchJN, BelegNr, BelegPosition, Belegdatum, Menge, Reserviermenge, Vormerkungen, "
                                  "Sperrmenge, Quarantaenemenge, Buchungstext, MengeneinheitID, DatumBuchung, Anwender)",
                                  "(1, #, 5, ?, ?, 1, 1, 0, 0, NULL, NULL, NULL, 1, ?, ?, ?, -3, -3, 0, 0, 0, "
                                  "'Lieferschein', 1, ?, ?)",
                                  kPositionen } },
            "lgbw", kPositionen);
        m_transport
            = einfuegen({ { "INSERT INTO Transportprotokoll (Mandant, TransportID, BuchungsID)", "(1, #, ?)", kPositionen } },
                "trans", kPositionen);
        // The fixed amounts fit together: 3 at 12.5 make 37.5, 19 percent of that is 7.125,
        // written as 7.13, and the sum is 44.63.
        m_rg
            = einfuegen({ { "INSERT INTO VKRechnungskopf (Mandant, Standort, AuftragsNr, AuftragsJahr, LieferscheinNr, "
                            "LieferscheinJahr, RechnungsNr, RechnungsJahr, Verarbeitungsstatus, FibuUebergabeJN, "
                            "DatumAnlage, Anwender)",
                              "(1, 1, ?, ?, ?, ?, #, ?, 100, 0, ?, ?)", 1 },
                            { "INSERT INTO VKRechnungsposition (Mandant, RechnungsNr, RechnungsJahr, Rechnungsposition, "
                              "AuftragsNr, AuftragsJahr, Auftragsposition, PreisProeinheit, PreisProEinheitID, ArtikelNr, "
                              "MengeneinheitID, Menge, ust, UstBetrag, Preis, PosBetrag, Verarbeitungsstatus, NRArtikelJN, "
                              "DatumAnlage, Anwender)",
                                "(1, #, ?, ?, ?, ?, ?, 1, NULL, ?, 1, 3, 0.19, 7.13, 12.5, 44.63, 100, 0, ?, ?)", kPositionen } },
                "vkrg", 1);
        // The workstation's own stock units, one an article.
        const BareEngine::Handle einheit
            = m_bare.prepare(QStringLiteral("SELECT BuchungsID FROM Buchungseinheiten WHERE Mandant = 1 AND ArtikelNr = ?"));
        for (int p = 1; p <= kPositionen; ++p) {
            qint64 id = 0;
            m_bare.execute(einheit, { text(artikel(platz, p)) }, &id);
            // execute leaves the value at 0 when no row comes back, so 0 stands for a missing
            // unit. Without this check the first stock update would fail much later, with a less
            // telling message.
            if (id == 0)
                throw std::runtime_error("reference: the article's stock unit is missing");
            m_einheiten.append(id);
        }
        zaehlerLeeren();
    }

    // Runs one sale for order nr, which must already exist in the current year with positions 1 to
    // kPositionen, since the first updates insist on those rows. With nummern, document numbers
    // come from Nummernkreise, otherwise from counters in the program. With schritte, each of the
    // four stages is a transaction of its own, otherwise all are one. Returns false after a
    // failure, with the open transaction rolled back.
    bool auftrag(qint64 nr, bool nummern, bool schritte) override
    {
        const int jahr = QDate::currentDate().year() + 1; // a year of its own, apart from the chain's documents
        const int auftragsJahr = jahr - 1;
        // The layer's bindValue puts the time in the form the layer stores, so both write dates
        // alike. The one value serves all rows of the sale.
        const BareEngine::Value jetzt = BareEngine::value(m_layer.bindValue(QDateTime::currentDateTime()));
        const BareEngine::Value anwender = text(QStringLiteral("bench%1").arg(m_platz));
        const BareEngine::Value auftragNr = BareEngine::integer(nr);
        const BareEngine::Value aJahr = BareEngine::integer(auftragsJahr);
        const BareEngine::Value jahrWert = BareEngine::integer(jahr);
        std::vector<BareEngine::Value> positionen, einheiten, artikelNr;
        for (int p = 1; p <= kPositionen; ++p) {
            positionen.push_back(BareEngine::integer(p));
            einheiten.push_back(BareEngine::integer(m_einheiten.at(p - 1)));
            artikelNr.push_back(text(artikel(m_platz, p)));
        }
        // Takes the first list by value and returns the extended copy, so positionen itself stays
        // as it is for later statements.
        const auto mit = [](std::vector<BareEngine::Value> v, const std::vector<BareEngine::Value>& dazu) {
            v.insert(v.end(), dazu.begin(), dazu.end());
            return v;
        };
        m_bare.begin();
        try {
            // Called after the first three stages; the fourth ends with the commit below. When it
            // does nothing, a drawn range stays locked until the end of the sale, and other
            // workstations drawing from it wait that long.
            const auto schritt = [&] {
                if (schritte) {
                    m_bare.commit();
                    m_bare.begin();
                }
            };
            // reservation and packing slip
            run(m_kopfStatus, { BareEngine::integer(100), auftragNr, aJahr });
            run(m_positionenStatus, { BareEngine::integer(100), auftragNr, aJahr });
            std::vector<BareEngine::Value> reservierungen;
            for (int p = 1; p <= kPositionen; ++p)
                reservierungen.insert(reservierungen.end(),
                    { auftragNr, positionen[p - 1], aJahr, positionen[p - 1], artikelNr[p - 1], jetzt, artikelNr[p - 1],
                        einheiten[p - 1], jetzt, anwender });
            run(m_reservierungen.ohneNummer, reservierungen, kPositionen);
            run(m_positionReserviert, mit({ auftragNr, aJahr }, positionen));
            run(m_einheitReserviert, einheiten);
            run(m_artikelReserviert, artikelNr);
            // The first number is kept because the delivery note refers to this packing slip. The
            // list must follow the tables as m_ps was built, head first, since ziehen cuts it up
            // by placeholder counts alone.
            const qint64 ps = ziehen(m_ps, nummern, [&](const auto& nummer) {
                std::vector<BareEngine::Value> v { auftragNr, aJahr, nummer(0), jahrWert, jetzt, anwender };
                for (int p = 1; p <= kPositionen; ++p)
                    v.insert(v.end(),
                        { auftragNr, aJahr, positionen[p - 1], nummer(0), jahrWert, positionen[p - 1], artikelNr[p - 1], jetzt,
                            einheiten[p - 1], jetzt, anwender });
                return v;
            });
            schritt();
            // delivery note
            const BareEngine::Value psNr = BareEngine::integer(ps);
            run(m_psKopfStatus, { BareEngine::integer(100), psNr, jahrWert });
            run(m_psStatus, { BareEngine::integer(100), psNr, jahrWert });
            run(m_kopfStatus, { BareEngine::integer(100), auftragNr, aJahr });
            run(m_positionenStatus, { BareEngine::integer(100), auftragNr, aJahr });
            // The packing slip's number is known by now and is bound as a plain value; only the
            // delivery note's own number comes from nummer.
            const qint64 ls = ziehen(m_ls, nummern, [&](const auto& nummer) {
                std::vector<BareEngine::Value> v { psNr, jahrWert, nummer(0), jahrWert, jetzt, anwender };
                for (int p = 1; p <= kPositionen; ++p)
                    v.insert(v.end(),
                        { nummer(0), jahrWert, positionen[p - 1], psNr, jahrWert, positionen[p - 1], artikelNr[p - 1], jetzt,
                            einheiten[p - 1], jetzt, anwender });
                return v;
            });
            schritt();
            // posting
            const BareEngine::Value lsNr = BareEngine::integer(ls);
            // The posting raises the delivered quantity, then takes goods and reservations out of
            // unit and article stock, before journal and transport rows are written for the same
            // units.
            run(m_lsKopfStatus, { BareEngine::integer(100), lsNr, jahrWert });
            run(m_positionGeliefert, mit({ auftragNr, aJahr }, positionen));
            run(m_positionenStatus, { BareEngine::integer(100), auftragNr, aJahr });
            run(m_psStatus, { BareEngine::integer(100), psNr, jahrWert });
            run(m_lsStatus, { BareEngine::integer(100), lsNr, jahrWert });
            run(m_psKopfStatus, { BareEngine::integer(100), psNr, jahrWert });
            run(m_kopfStatus, { BareEngine::integer(100), auftragNr, aJahr });
            run(m_einheitAbgang, einheiten);
            run(m_artikelAbgang, artikelNr);
            // The returned first number is not needed, as no later statement refers to the journal
            // rows; the same goes for transport and invoice.
            ziehen(m_journal, nummern, [&](const auto& nummer) {
                std::vector<BareEngine::Value> v;
                for (int p = 1; p <= kPositionen; ++p)
                    v.insert(v.end(),
                        { nummer(p - 1), einheiten[p - 1], artikelNr[p - 1], auftragNr, positionen[p - 1], jetzt, jetzt,
                            anwender });
                return v;
            });
            ziehen(m_transport, nummern, [&](const auto& nummer) {
                std::vector<BareEngine::Value> v;
                for (int p = 1; p <= kPositionen; ++p)
                    v.insert(v.end(), { nummer(p - 1), einheiten[p - 1] });
                return v;
            });
            schritt();
            // invoice
            run(m_lsKopfStatus, { BareEngine::integer(100), lsNr, jahrWert });
            run(m_positionBerechnet, mit({ auftragNr, aJahr }, positionen));
            run(m_kopfStatus, { BareEngine::integer(100), auftragNr, aJahr });
            run(m_positionenStatus, { BareEngine::integer(100), auftragNr, aJahr });
            run(m_psKopfStatus, { BareEngine::integer(100), psNr, jahrWert });
            run(m_psStatus, { BareEngine::integer(100), psNr, jahrWert });
            run(m_lsStatus, { BareEngine::integer(100), lsNr, jahrWert });
            ziehen(m_rg, nummern, [&](const auto& nummer) {
                std::vector<BareEngine::Value> v { auftragNr, aJahr, lsNr, jahrWert, nummer(0), jahrWert, jetzt, anwender };
                for (int p = 1; p <= kPositionen; ++p)
                    v.insert(v.end(),
                        { nummer(0), jahrWert, positionen[p - 1], auftragNr, aJahr, positionen[p - 1], artikelNr[p - 1], jetzt,
                            anwender });
                return v;
            });
            m_bare.commit();
            return true;
        } catch (const std::exception& e) {
            try {
                // Undoes only the open transaction: with schritte, stages already committed stay
                // in the database. A rollback that fails is ignored, so the first error is the one
                // reported.
                m_bare.rollback();
            } catch (const std::exception&) {
                // the engine ended the transaction itself
            }
            // The counter belongs to all references of the run, so only the first failure among
            // them is printed; the others are just counted.
            if (m_fehler++ == 0)
                std::printf("  reference failed: %s\n", e.what());
            return false;
        }
    }

    // Counts what ran since the last zaehlerLeeren. A statement counts once it has succeeded, even
    // if its transaction was rolled back later.
    Anweisungen anweisungen(qint64 auftraege) const override
    {
        Anweisungen a;
        for (const Anweisung& st : m_anweisungen)
            a.zaehlen(st.arten, st.ausgefuehrt);
        a.auftraege = auftraege;
        return a;
    }
    void zaehlerLeeren() override
    {
        for (Anweisung& st : m_anweisungen)
            st.ausgefuehrt = 0;
    }

private:
    struct Anweisung {
        // Several entries may share a handle, as prepare gives the same one for the same SQL; each
        // entry still counts its own runs.
        BareEngine::Handle handle;
        // From schreibarten: one entry for each table the statement writes, so a combined
        // statement on PostgreSQL has several.
        QStringList arten;
        int zeilen; // rows it changes
        qint64 ausgefuehrt = 0;
    };
    // The rows of one table: its INSERT, a row's values with "#" where its number goes, the rows.
    struct Zeilen {
        const char* insert;
        // A "#" anywhere in this text is replaced, so it must not occur as part of a value.
        const char* zeile;
        int anzahl;
    };
    // The rows of one draw: with its numbers (on SQLite the range raised first, then one
    // statement a table; on PostgreSQL one statement), or without (one statement a table, the
    // numbers bound). `anzahl` numbers, consecutive when more than one.
    struct Ziehung {
        QString schluessel;
        int anzahl = 1;
        // These members are indexes into m_anweisungen; -1 marks a statement the engine in use
        // does not have.
        int ziehen = -1; // SQLite: the range's raise
        std::vector<int> tabellen; // SQLite: the inserts with the numbers bound
        int zusammen = -1; // PostgreSQL: range and rows in one statement
        std::vector<int> ohneNummer; // the inserts with numbers of their own
        std::vector<int> zeilen; // rows of each table
    };
    struct Einfuegung {
        int ohneNummer = -1;
    };

    // Returns an index, not a handle. The constructor makes all entries, so the vector no longer
    // grows while run holds a reference into it.
    int anweisung(const QString& sql, int zeilen)
    {
        m_anweisungen.push_back({ m_bare.prepare(sql), schreibarten(sql), zeilen, 0 });
        return int(m_anweisungen.size() - 1);
    }

    static BareEngine::Value text(const QString& t) { return BareEngine::text(t.toUtf8()); }

    // Builds one INSERT for all rows of a table. For two rows of "(1, #, ?)" and the number "?" it
    // ends in VALUES (1, ?, ?), (1, ?, ?), so the values are bound row by row.
    static QString werte(const Zeilen& t, const QString& nummer)
    {
        QString sql = QLatin1String(t.insert) + QStringLiteral(" VALUES ");
        for (int i = 0; i < t.anzahl; ++i)
            sql += (i == 0 ? QString() : QStringLiteral(", ")) + QString::fromLatin1(t.zeile).replace(u'#', nummer);
        return sql;
    }

    // Prepares both ways of a draw: inserts with bound numbers for each table, and the statement
    // that takes numbers from Nummernkreise. On SQLite the same inserts serve both ways; on
    // PostgreSQL the draw and all rows become one statement.
    Ziehung einfuegen(std::initializer_list<Zeilen> tabellen, const char* schluessel, int anzahl)
    {
        Ziehung z;
        z.schluessel = QString::fromLatin1(schluessel);
        z.anzahl = anzahl;
        // The upsert raises the range by the amount drawn, or creates it with that amount, and
        // gives the value before as vor. With 40 stored and 5 drawn it stores 45 and vor is 40; a
        // new range gives vor 0, so numbering starts at 1.
        QString zusammen = QStringLiteral(
            "WITH n AS (INSERT INTO Nummernkreise AS k (Mandant, Schluessel, WertVon) VALUES (1, ?, ?) ON CONFLICT (Mandant, "
            "Schluessel) DO UPDATE SET WertVon = k.WertVon + EXCLUDED.WertVon RETURNING k.WertVon - ? AS vor)");
        int teil = 0;
        for (const Zeilen& t : tabellen) {
            z.zeilen.push_back(t.anzahl);
            z.ohneNummer.push_back(anweisung(werte(t, QStringLiteral("?")), t.anzahl));
            if (m_pg)
                zusammen += QStringLiteral(", t%1 AS (").arg(++teil) + werte(t, QStringLiteral("(SELECT vor FROM n) + ?")) + u')';
            else
                z.tabellen.push_back(z.ohneNummer.back());
        }
        if (m_pg)
            z.zusammen = anweisung(zusammen + QStringLiteral(" SELECT vor FROM n"), 1);
        else
            z.ziehen = anweisung(QStringLiteral("UPDATE Nummernkreise SET WertVon = WertVon + ? WHERE Mandant = 1 AND "
                                                "Schluessel = ? RETURNING WertVon"),
                1);
        return z;
    }
    // Reads only the first table of the list, so it must be given exactly one.
    Einfuegung einfuegen(std::initializer_list<Zeilen> tabellen)
    {
        const Zeilen& t = *tabellen.begin();
        return { anweisung(werte(t, QStringLiteral("?")), t.anzahl) };
    }

    // Runs statement `a`; `zeilen` rows it must change (default: its own).
    qint64 run(int a, const std::vector<BareEngine::Value>& werte, int zeilen = -1)
    {
        Anweisung& st = m_anweisungen[size_t(a)];
        // Takes the first value of the first row, which carries the drawn range for statements
        // that return one; 0 for the others.
        qint64 erste = 0;
        const qint64 geaendert = m_bare.execute(st.handle, werte, &erste);
        const int erwartet = zeilen < 0 ? st.zeilen : zeilen;
        // A wrong count means that expected rows are missing or numbers do not match, and the sale
        // stops here before it goes on with wrong data. The exception leads auftrag to roll back.
        if (geaendert != erwartet)
            throw std::runtime_error(QStringLiteral("reference: %1 changed %2 rows, not %3")
                                         .arg(m_bare.sql(st.handle).left(60))
                                         .arg(geaendert)
                                         .arg(erwartet)
                                         .toStdString());
        ++st.ausgefuehrt;
        return erste;
    }

    // The rows of a draw, their values from `werteMit(nummer)`, where nummer(i) is the value of
    // the i-th number's place; the first number.
    template <typename Werte> qint64 ziehen(const Ziehung& z, bool nummern, const Werte& werteMit)
    {
        // Being static in a template, there is one counter for each type of werteMit, so each draw
        // in auftrag has its own, shared by all workstations. That is enough to keep numbers apart
        // within a table during one program run.
        static std::atomic<qint64> eigene { 1000000000 };
        qint64 erste = 0;
        const auto bindeAb
            = [&z](qint64 von) { return [von, &z](int i) { return BareEngine::integer(z.anzahl > 1 ? von + i : von); }; };
        std::vector<BareEngine::Value> alle;
        if (!nummern) {
            // fetch_add reserves the block in one step: drawing 5 at 1000000000 gives 1000000000
            // to 1000000004, and the next draw starts at 1000000005.
            erste = eigene.fetch_add(z.anzahl);
            alle = werteMit(bindeAb(erste));
        } else if (m_pg) {
            // The upsert's three placeholders come first: the key, the amount to add, and the
            // amount to subtract again for vor.
            alle = { text(z.schluessel), BareEngine::integer(z.anzahl), BareEngine::integer(z.anzahl) };
            // Here nummer gives offsets from 1, not numbers, as the server adds vor to them. With
            // vor 40 the first row gets 41, which is also what the return below works out to.
            const std::vector<BareEngine::Value> zeilen = werteMit(bindeAb(1));
            alle.insert(alle.end(), zeilen.begin(), zeilen.end());
            return run(z.zusammen, alle) + 1;
        } else {
            // The raise gives the last number of the block: after drawing 5 it returns 45, and 45
            // - 5 + 1 = 41 is the first.
            erste = run(z.ziehen, { BareEngine::integer(z.anzahl), text(z.schluessel) }) - z.anzahl + 1;
            alle = werteMit(bindeAb(erste));
        }
        // one statement a table: the values of each table's rows in turn
        const std::vector<int>& tabellen = nummern ? z.tabellen : z.ohneNummer;
        size_t von = 0;
        for (int t : tabellen) {
            const Anweisung& st = m_anweisungen[size_t(t)];
            // The placeholder count tells how many values belong to this table. For a packing slip
            // with five positions the first 6 go to the head and the next 55 to the positions.
            const size_t n = size_t(m_bare.parameters(st.handle));
            run(t, std::vector<BareEngine::Value>(alle.begin() + std::ptrdiff_t(von), alle.begin() + std::ptrdiff_t(von + n)));
            von += n;
        }
        return erste;
    }

    BareEngine m_bare;
    db::Database& m_layer; // its form of dates
    int m_platz;
    // A reference to the caller's counter, which must outlive this object, as must the layer.
    std::atomic<int>& m_fehler; // the failures of all references of the run
    bool m_pg;
    std::vector<Anweisung> m_anweisungen;
    QList<qint64> m_einheiten;
    int m_kopfStatus, m_positionenStatus, m_psKopfStatus, m_psStatus, m_lsKopfStatus, m_lsStatus, m_positionReserviert,
        m_positionGeliefert, m_positionBerechnet, m_einheitReserviert, m_einheitAbgang, m_artikelReserviert, m_artikelAbgang;
    Einfuegung m_reservierungen;
    Ziehung m_ps, m_ls, m_journal, m_transport, m_rg;
};

} // namespace

// Building the object opens the connection, prepares everything and looks up the stock units, so a
// missing unit or a refused statement shows here as an exception and not during the timed work.
std::unique_ptr<Verkaufsreferenz> Verkaufsreferenz::oeffnen(
    const QString& connectionText, db::Database& layer, int platz, std::atomic<int>& fehler)
{
    return std::make_unique<Rohschreiber>(connectionText, layer, platz, fehler);
}
