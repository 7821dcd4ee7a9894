// Every registered procedure that writes, called through `tabrix call` as another program calls
// it with the connection text, on the demo database: negative, huge and malformed numbers, keys
// that do not exist, documents in a status that does not allow the step, values at or beyond a
// range's end. Each call is refused: tabrix exits non-zero and says why (the system's message
// with its number for a rule of the routine, the parameter for a value that is not of its kind),
// and the rows of the tables the procedures write are the same afterwards. Both engines.
#include "Tabrix.h"
#include "db/Database.h"
#include "db/Procedures.h"
#include "db/RowSet.h"
#include "sales/kette/Verkaufskette.h"
#include "shell/login/modLogin.h"
#include "support/DemoFixture.h"

#include <QTextStream>
#include <gtest/gtest.h>
#include <limits>

namespace tarvik::test {
namespace {

// One row of the table below: a call and the refusal expected of it. The loop judges a row one way
// or the other: with meldung set it looks for that message and ignores text, with meldung 0 it
// looks for text alone. The members with defaults stand last because rows are initialised by
// position, so a simple row can stop after meldung, while a row that gives zusatz has to pass {}
// for text on the way.
struct Aufruf {
    // Goes into SCOPED_TRACE, so it is what a failing check prints to say which of the rows it
    // belongs to; two rows with the same wording could not be told apart.
    QString was;
    QString prozedur;
    // Kept as raw text and handed on unparsed, so a row can carry values no typed argument could
    // hold, such as "@Menge=abc" or "@WertNeu=9223372036854775808", which is one more than a
    // signed 64-bit integer takes.
    QStringList parameter; // "@Name=Wert", as on the command line
    qint32 meldung = 0; // the system's message of the refusal; 0: the text below says why
    // A row with meldung 0 has to fill this. QString::contains finds an empty string in any text,
    // so such a row left empty would check no more than the exit code, the "Error: " prefix and
    // the unchanged tables.
    QString text = {}; // what the error names instead (a parameter, the refused change)
    QString zusatz = {}; // what follows the message's text (the open quantity of message 54)
};

// The tables the writing procedures change (the log book, which records a failure, aside).
const char* const kTabellen[]
    = { "Auftragskopf", "Auftragsposition", "AuftragsReservierungen", "Packscheinkopf", "Packscheinposition", "Lieferscheinkopf",
          "Lieferscheinposition", "VKRechnungskopf", "VKRechnungsposition", "VKRechnungBuchungen", "AussendienstProvisionen",
          "Kontrakte", "ArtikelstammVerkauf", "ArtikelstammEinkauf", "Buchungseinheiten", "ArtikelstammLager", "Chargenkonto",
          "Lagerbewegungen", "tmpLagerbuchung", "Bestellkopf", "Bestellposition", "EKRechnungskopf", "EKRechnungsposition",
          "EKRechnungBuchungen", "InventurKopf", "Angebotskopf", "Nummernkreise", "Chargenschluessel", "KundenPreislisten",
          "Preislistenposition", "Aussendienststaffel", "MenuePersonal", "Mandantenstamm", "PersonalAnmeldung" };

// Adds to the demo fixture the two reads that the test holds its calls against: zeilen() for the
// state of the watched tables and meldungstext() for the wording a refusal has to carry. The
// set-up and the calls themselves are in the test body.
class HostileProcedures : public DemoTest {
protected:
    // Takes the snapshot that is compared before and after a call: for the tables in kTabellen,
    // one after the other, a heading and then the rows in full as text. Comparing contents and not
    // just counts also shows an UPDATE that leaves the number of rows as it was. A procedure that
    // writes to a table not yet in kTabellen needs that table added there, or its change goes
    // unseen.
    QStringList zeilen()
    {
        QStringList out;
        for (const char* tabelle : kTabellen) {
            // A table name cannot be bound as a query parameter, so it is joined into the
            // statement; it comes from the constant list kTabellen and never from a row's
            // parameters.
            QStringList t = rowsAsText(db(), QStringLiteral("SELECT * FROM ") + QLatin1String(tabelle));
            // A SELECT without ORDER BY promises no order, so two reads of an unchanged table may
            // return its rows differently. Sorting the text makes equal contents compare equal.
            t.sort();
            // The heading, for example "Kontrakte:1", separates one table's rows from the next
            // one's. When a comparison fails it also shows at once which table gained or lost
            // rows.
            out.append(QLatin1String(tabelle) + u':' + QString::number(t.size()));
            out.append(t);
        }
        return out;
    }
    // Reads the wording from the database instead of repeating it in the test, so a reworded
    // message needs no change here. The text is taken from the column GB, so the calls are
    // expected to answer with that column's wording.
    QString meldungstext(qint32 nummer)
    {
        return db::values::text(wert(QStringLiteral("SELECT GB FROM Meldungen WHERE Nummer = ?"), { nummer }));
    }
};

// What a call leaves behind that the test judges: the exit code and the error text. The normal
// output is collected in tabrixCall but not passed on, since a refusal has to show itself in these
// two.
struct Ausgabe {
    int code;
    QString err;
};

// Runs the command line's own entry point inside the test process, with its two output streams
// redirected into strings. For a draw the argument list reads "call", "zrp_ZieheNaechsteNummer",
// "@Mandant=1", "@Schluessel=PS". The connection is not an argument; it travels through the
// environment.
Ausgabe tabrixCall(const QString& verbindung, const QString& prozedur, const QStringList& parameter)
{
    // The environment belongs to the whole process, so the variable is set just before the run and
    // removed after it. Two of these calls must not run at the same time in one process, as they
    // would share the variable.
    qputenv("TARVIK_CONNECTION", verbindung.toUtf8());
    QString out, err;
    QTextStream o(&out), e(&err);
    const int code = tarvik::tabrix::run(QStringList { QStringLiteral("call"), prozedur } + parameter, o, e);
    // QTextStream buffers what is written to it, so out and err may still be incomplete when run
    // returns. Both streams are flushed before err is copied into the result; without that the
    // checks could see an empty or cut error text.
    o.flush();
    e.flush();
    // Removes the connection text again so that later tests in the same process do not pick up
    // this test's database from the environment. It removes the variable altogether and does not
    // restore a value it may have had before.
    qunsetenv("TARVIK_CONNECTION");
    return { code, err };
}

} // namespace

// Works in three stages whose order matters. First it brings the demo database into the states the
// rows need: an invoiced sale, a posted order, a released order, a locked price list, ranges at
// their end. Then it builds the table of calls from the keys found there. Last it takes one
// snapshot and runs the calls against it. Set-up that writes must stay ahead of the snapshot, or
// every comparison in the loop fails.
TEST_F(HostileProcedures, EveryWritingProcedureRefusesHostileCallsAndChangesNothing)
{
    // The client company for rows that test something else. Some rows swap it by searching for
    // this exact text with replaceInStrings, for example to "@Mandant=999". If the spelling here
    // changes, those replacements find nothing and the rows send the valid client company after
    // all.
    const QString m = QStringLiteral("@Mandant=1");
    // The demo's sale: an order invoiced (90) with its posted delivery note and its invoice.
    const db::RowSet verkaeufe
        = db().query(QStringLiteral("SELECT k.AuftragsNr, k.AuftragsJahr, l.LieferscheinNr, l.LieferscheinJahr, "
                                    "r.RechnungsNr, r.RechnungsJahr FROM Auftragskopf k JOIN Packscheinkopf p ON "
                                    "p.Mandant = k.Mandant AND p.AuftragsNr = k.AuftragsNr AND p.AuftragsJahr = "
                                    "k.AuftragsJahr JOIN Lieferscheinkopf l ON l.Mandant = p.Mandant AND "
                                    "l.PackscheinNr = p.PackscheinNr AND l.PackscheinJahr = p.PackscheinJahr JOIN "
                                    "VKRechnungskopf r ON r.Mandant = k.Mandant AND r.AuftragsNr = k.AuftragsNr "
                                    "AND r.AuftragsJahr = k.AuftragsJahr WHERE k.Mandant = 1"));
    // The joins are inner joins, so a sale appears only when it has a packing slip, a delivery
    // note and an invoice, and a second packing slip would make a second row of the same order.
    // Exactly one row makes first() valid and leaves no doubt which sale the rows below mean. It
    // is an ASSERT because nothing after it makes sense without the sale.
    ASSERT_EQ(verkaeufe.size(), 1) << "the demo's sale";
    const db::Row verkauf = verkaeufe.first();
    // The columns are read by position, so these six values depend on the order of the SELECT list
    // above: 0 and 1 the order, 2 and 3 the delivery note, 4 and 5 the invoice. They become text
    // because the calls take "@Name=Wert" strings.
    const QString nr = QString::number(db::values::integer(verkauf.value(0))),
                  jahr = QString::number(db::values::integer(verkauf.value(1)));
    // The delivery note for the row that tries to set its status back from 90 to 80, expected to
    // be refused with message 1411.
    const QString lsNr = QString::number(db::values::integer(verkauf.value(2))),
                  lsJahr = QString::number(db::values::integer(verkauf.value(3)));
    // The invoice of the payment rows. It exists and its year is right, so a refused payment of -5
    // or of 100000000000 is about the amount. The row for a missing invoice keeps this year and
    // changes only the number to 999999.
    const QString rgNr = QString::number(db::values::integer(verkauf.value(4))),
                  rgJahr = QString::number(db::values::integer(verkauf.value(5)));
    // Pins the status the delivery-note row starts from. At 80 already, the attempt to set 80
    // would no longer be a step back and the row would test something else.
    ASSERT_EQ(wert(QStringLiteral("SELECT Verarbeitungsstatus FROM Lieferscheinkopf WHERE Mandant = 1 AND LieferscheinNr = ?"),
                  { db::values::integer(verkauf.value(2)) })
                  .toInt(),
        90);
    // An order released today, not reserved.
    const sales::modAuftrag::Auftrag offen = auftrag(1, { "2" });
    // An order of 2.5 posted today (80) and not invoiced.
    const sales::modAuftrag::Auftrag gebucht = auftrag(3, { "2.5" });
    {
        namespace V = sales::modVerkauf;
        // Posting hands its printed papers to the callback in the context. The callback here does
        // nothing, so the set-up prints nothing.
        V::Kontext ctx { session, db(), [](const V::Druck&) {} };
        // Posts the order through the sales module itself and not through tabrix, so a failure
        // here points at the set-up and not at a refused call. The 2.5 then count as delivered,
        // which the two rows expecting message 54 build on.
        ASSERT_EQ(V::PackscheinErstellen(ctx, 1, kunde, 1, gebucht.nummer, gebucht.jahr).ausgang, V::Ausgang::Erledigt);
    }
    // Order rows expect a different refusal for each status: message 51 for the released and for
    // the invoiced order, 54 for this posted one. With 2.5 ordered and 2.5 delivered, nothing is
    // open, so a further delivery of 1 is refused with the figure 0, and an invoiced quantity of 3
    // is refused with the figure 2.5. In another status the call would not get as far as comparing
    // quantities.
    ASSERT_EQ(wert(QStringLiteral("SELECT Verarbeitungsstatus FROM Auftragskopf WHERE Mandant = 1 AND AuftragsNr = ?"),
                  { gebucht.nummer })
                  .toInt(),
        80);
    const QString gebuchtNr = QString::number(gebucht.nummer), gebuchtJahr = QString::number(gebucht.jahr);
    // The released order serves rows that need a real order to which nothing has happened yet: a
    // delivery on it, a jump to status 80, and the two calls about reservations it does not have.
    const QString offenNr = QString::number(offen.nummer), offenJahr = QString::number(offen.jahr);
    // A person who exists, for rows whose wrong value is in another parameter. Otherwise the
    // refusal could name the person, and the row would not reach the rule it is meant for.
    const QString person = QString::number(session.lngPersonalID);
    // MIN over no rows still returns one row, holding Null, so a demo without stock does not fail
    // in this query. The check for empty text further down is what catches it, before the value is
    // put into "@BuchungsID=".
    const QString einheit
        = db::values::text(wert(QStringLiteral("SELECT MIN(BuchungsID) FROM Buchungseinheiten WHERE Mandant = 1 AND Menge > 0")));
    // Read before the key 990 is inserted further down, so this is one of the demo's own batch
    // keys and not the exhausted one.
    const QString charge
        = db::values::text(wert(QStringLiteral("SELECT MIN(ChargeID) FROM Chargenschluessel WHERE Mandant = 1")));
    // Stops the test if the demo lost its batch keys. The draws and the setter rows would
    // otherwise send "@ChargeID=" with nothing behind it and be refused for that, not for the
    // client company or the value they are about.
    ASSERT_FALSE(charge.isEmpty()) << "the demo's batch keys";
    ASSERT_FALSE(einheit.isEmpty()) << "the demo's stock";
    const QString p = QStringLiteral("@");
    // Builds a call for the delivered quantity. The invoiced quantity is fixed at 0; the row that
    // needs another one swaps "@RechnungsMenge=0" for "@RechnungsMenge=3" in the finished list.
    // That works because the function returns a new list by value, so replaceInStrings changes
    // this row's copy and no other.
    const auto liefer
        = [&](const QString& auftragsNr, const QString& auftragsJahr, const QString& menge, const QString& position) {
              // The position is passed as text so that a row can send 4294967297. That is 2^32 +
              // 1, which cut down to 32 bits would be 1, the number of a real position; the row
              // therefore expects the parameter to be refused and not shortened.
              return QStringList { m, QStringLiteral("@StandortID=1"), p + QStringLiteral("AuftragsNr=") + auftragsNr,
                  p + QStringLiteral("AuftragsJahr=") + auftragsJahr, p + QStringLiteral("Auftragsposition=") + position,
                  p + QStringLiteral("Menge=") + menge, QStringLiteral("@RechnungsMenge=0"), QStringLiteral("@NRArtikel=0") };
          };
    // Builds a call that sets the status of a document given by table, number and year. The table
    // name is a parameter as well, which lets one row name Personalstamm, a table without such a
    // status, and expect that name in the error.
    const auto status = [&](const QString& tabelle, const QString& id, const QString& j, const QString& va) {
        // The expected old status is passed as NULL, so a refusal here has to come from the step
        // itself. For a status beyond 32 bits a row sends 4294967316, which is 2^32 + 20 and would
        // turn into 20 if it were cut to 32 bits.
        return QStringList { m, QStringLiteral("@Standort=1"), p + QStringLiteral("ID=") + id, p + QStringLiteral("Jahr=") + j,
            QStringLiteral("@Position=0"), p + QStringLiteral("Tabelle=") + tabelle, p + QStringLiteral("VA=") + va,
            QStringLiteral("@VAErwartet=NULL") };
    };
    // Builds a payment for a customer invoice or, with einkauf true, for a supplier invoice. The
    // two procedures answer a negative amount differently: the rows expect message 15 for the
    // customer payment of -5 and 22 for the supplier payment of -5.
    const auto zahlung = [&](const QString& rechnung, const QString& j, const QString& betrag, bool einkauf) {
        // The due date and the booking date differ on purpose of the row with the impossible day:
        // it replaces the text "2026-12-01" by "31.02.2026" throughout the list. With equal dates
        // both would change, and the error might name the due date where "@DatumBuchung" is
        // expected.
        QStringList l { m, p + QStringLiteral("RechnungsNr=") + rechnung, p + QStringLiteral("RechnungsJahr=") + j,
            p + QStringLiteral("Betrag=") + betrag, QStringLiteral("@DatumFaelligkeit=2026-12-31"),
            QStringLiteral("@DatumBuchung=2026-12-01"), QStringLiteral("@BuchungsAnwender=fremd") };
        // Only the call to the supplier procedure carries this parameter; the customer call is
        // built without it.
        if (einkauf)
            l << QStringLiteral("@VA=125");
        return l;
    };
    // Builds a call that sets the packing-slip range to a given value. Three rows use it around
    // the limits: 9223372036854775807, the largest signed 64-bit value, is readable and refused
    // with message 1410; one more is not readable and is refused by the parameter's name; one
    // below the present state is refused with 1483 as a step back.
    const auto nummer = [&](const QString& wertNeu) {
        return QStringList { m, QStringLiteral("@Schluessel=PS"), p + QStringLiteral("WertNeu=") + wertNeu };
    };
    // Builds a contract call-off. Contract 1 is inserted further down with a quantity of 100 and
    // nothing called off, so 101.6 goes beyond it and expects message 1489. Contract 999999 is
    // never created and expects 1412.
    const auto kontrakt = [&](const QString& id, const QString& menge) {
        return QStringList { m, p + QStringLiteral("KontraktID=") + id, p + QStringLiteral("Menge=") + menge,
            QStringLiteral("@Anwender=fremd") };
    };
    // Builds the record of an article's last sale. The parameter named wert hides the fixture's
    // wert() inside this function, so a database read cannot be made here under that name.
    const auto verkaufLetzter = [&](const QString& auftragsNr, const QString& wert) {
        // The article is written as "@ArtikelNr=" followed by kArtikel because a row looks for
        // just this text to replace it by an unknown article. The amount is text, so a row can
        // send 99999999999.995: rounded half up to two decimals it becomes 100000000000.00, and
        // the row expects message 130 as for an amount that is too large from the start.
        return QStringList { m, QStringLiteral("@ArtikelNr=") + kArtikel, p + QStringLiteral("AuftragsNr=") + auftragsNr,
            p + QStringLiteral("Auftragswert=") + wert, QStringLiteral("@Gewicht=1") };
    };
    // The purchasing counterpart of verkaufLetzter, with the same hidden wert(). Its rows expect
    // the same messages as the sales rows: 22 for a negative order number or amount, 130 for one
    // too large, 1493 for an unknown article, 1482 for an unknown client company.
    const auto einkaufLetzter = [&](const QString& bestellNr, const QString& wert) {
        return QStringList { m, QStringLiteral("@ArtikelNr=") + kArtikel, p + QStringLiteral("BestellNr=") + bestellNr,
            p + QStringLiteral("Bestellwert=") + wert, QStringLiteral("@Rechnungswert=0"), QStringLiteral("@Gewicht=1") };
    };
    // Used for a range key, a computer name and a menu key. The rows expect the parameter to be
    // named in the error, so a text that is too long has to be refused and not silently shortened
    // to fit.
    const QString zuLang(300, u'x');
    // A log-in or log-out record as another program would forge it.
    const auto anmeldung = [&](const QString& mandant, const QString& login, const QString& wer, bool an) {
        // The brackets around the choice are needed: + binds tighter than ?:, so without them the
        // joined text would become the condition. The computer is the one the logged-out session
        // used, so that session's second log-out is not refused for a different machine name.
        return QStringList { p + QStringLiteral("Mandant=") + mandant, p + QStringLiteral("LoginID=") + login,
            p + QStringLiteral("PersonalID=") + wer, QStringLiteral("@Computer=LAGER-PC"), QStringLiteral("@Datum=NULL"),
            QStringLiteral("@Uhrzeit=NULL"), p + QStringLiteral("AnmeldungJN=") + (an ? u'1' : u'0') };
    };
    // The number of the fixture's own session, which the calls through tabrix did not open. By
    // itself it leads to message 1480, for a log-in as well as a log-out. With client company 999
    // the rows expect 1482 and with person 999999 they expect 1481, so those two checks have to
    // win over the one on the session.
    const QString login = QString::number(session.lngLoginNr);
    // A session of the same person that has logged out.
    Session abgemeldet = anmelden(session.lngPersonalID, session.strAnwender, QStringLiteral("LAGER-PC"));
    // The first, regular log-out, made by the program itself. The same log-out sent again through
    // tabrix then expects message 1479, a different answer from 1480 for a session that is still
    // open. It has to happen before the snapshot, since PersonalAnmeldung is one of the watched
    // tables.
    shell::modLogin::PersonalAnmeldung(abgemeldet, db(), false);
    // Read after the posting above, which made a packing slip, so this is the range's state at the
    // time of the calls. Read earlier, the value could be behind, and the value sent as one step
    // back would be more than one step.
    const qint64 psStand
        = wert(QStringLiteral("SELECT WertVon FROM Nummernkreise WHERE Mandant = 1 AND Schluessel = 'ps'")).toLongLong();
    // The row for a range set back sends psStand - 1. With at least 1 here, that value is 0 or
    // more, so the refusal with message 1483 is about going backwards and not about a negative
    // number.
    ASSERT_GE(psStand, 1) << "the demo's packing slip";
    // A contract of 100 for the first customer, and a price list locked in its window that the
    // customer does not have.
    exec(QStringLiteral("INSERT INTO Kontrakte (Mandant, KontraktID, Kontrakt, VerkaufJN, KundenID, ArtikelNr, KontraktMenge, "
                        "AbgerufeneMenge) VALUES (1, 1, 'Rahmen', 1, ?, ?, 100, 0)"),
        { kunde, kArtikel });
    // Picks a price list the customer does not have yet. With one that is already assigned, a
    // refusal could be due to the existing assignment, and the row expecting message 1485 for the
    // lock would prove nothing about the lock.
    const QString gesperrt = db::values::text(wert(
        QStringLiteral(
            "SELECT MIN(PreislisteID) FROM Preislistenkopf p WHERE Mandant = 1 AND NOT EXISTS (SELECT 1 FROM KundenPreislisten k "
            "WHERE k.Mandant = 1 AND k.KundenID = ? AND k.PreislisteID = p.PreislisteID)"),
        { kunde }));
    // If the first customer had every price list of the demo, the query above would find none and
    // MIN would return Null. The test stops here, because the lock and the assignment would then
    // be aimed at no list.
    ASSERT_FALSE(gesperrt.isEmpty()) << "the demo's price list for large customers";
    // The lock is set after the list was chosen and before the snapshot. An assignment that went
    // through in spite of it would show as a new row in KundenPreislisten, which is watched.
    exec(QStringLiteral("UPDATE Preislistenkopf SET SperreJN = 1 WHERE Mandant = 1 AND PreislisteID = ?"), { gesperrt });
    // A range and a batch key that have given their last number, as a range set by hand leaves
    // them; a scratch row of the posting window, and an order without reservations (offen).
    exec(QStringLiteral("DELETE FROM Nummernkreise WHERE Mandant = 1 AND Schluessel = 'kont'"));
    // The row is deleted first so that the range has just this one entry. Its value is
    // 9223372036854775807; the next number would be one more, which a signed 64-bit integer cannot
    // hold. The draw names the key as "Kont" although it is stored here as 'kont', and the message
    // is expected to end on "Kont, 1": the key as the caller wrote it, then the client company.
    exec(QStringLiteral("INSERT INTO Nummernkreise (Mandant, Schluessel, WertVon) VALUES (1, 'kont', ?)"),
        { std::numeric_limits<qint64>::max() });
    // The same state for a batch key. Drawing from key 990 is expected to give message 1496 ending
    // on "990, 1", key and client company. The rows with other batch keys do not touch this one.
    exec(QStringLiteral("INSERT INTO Chargenschluessel (Mandant, ChargeID, Charge, JahrJN, MonatJN, Trennzeichen, WertVon) "
                        "VALUES (1, 990, 'Ende', 0, 0, '', ?)"),
        { std::numeric_limits<qint64>::max() });
    // Two rows stand on this zero: marking the order as reserved expects message 1413 because
    // there are no reservation rows, and releasing its reservations expects 1498 because there is
    // nothing to delete. If creating an order ever reserved stock at once, this line would say so
    // before those rows fail for no visible reason.
    ASSERT_EQ(
        wert(QStringLiteral("SELECT COUNT(*) FROM AuftragsReservierungen WHERE Mandant = 1 AND AuftragsNr = ?"), { offen.nummer })
            .toInt(),
        0);
    // A price list that does have positions. In the row with the article GIBTSNICHT the list is
    // therefore real and only the article is missing, which is what message 1498 is expected for.
    const QString preisliste = db::values::text(wert(QStringLiteral("SELECT MIN(PreislisteID) FROM Preislistenposition "
                                                                    "WHERE Mandant = 1")));
    ASSERT_FALSE(preisliste.isEmpty()) << "the demo's price-list positions";
    // Builds a draw from a number range with both values open, since the rows vary each of them:
    // unknown keys expect message 1490, unknown client companies 1482, and keys kept for the whole
    // installation, such as Laen, expect 1492 when asked for under client company 1.
    const auto ziehen = [&](const QString& mandant, const QString& schluessel) {
        // The client company is text so that rows can go to the edge of 32 bits and over it.
        // -2147483648 and 2147483647 are still valid numbers and expect message 1482, no such
        // client company; 2147483648 no longer fits and expects the parameter's name instead.
        return QStringList { p + QStringLiteral("Mandant=") + mandant, p + QStringLiteral("Schluessel=") + schluessel };
    };
    // Holds the batch key at an existing one and varies the client company; chargeVon does the
    // reverse. The draw expects message 1482 for client company 999, while the setter for the same
    // batch key and client company expects 1484, so the two procedures are not interchangeable in
    // these rows.
    const auto chargeZiehen = [&](const QString& mandant) {
        return QStringList { p + QStringLiteral("Mandant=") + mandant, QStringLiteral("@ChargeID=") + charge };
    };
    // The digits are those of the largest signed 64-bit integer with the point set six places from
    // the right. It can still be read as a number, so the rows that send it expect message 130 for
    // its size and not an error naming the parameter.
    const QString amount = QStringLiteral("9223372036854.775807");
    // A menu key this person really has. The row for an unknown person and the one for an unknown
    // client company use it so that the key cannot be the reason for the refusal; an unknown key
    // has its own message, 1494.
    const QString menuKey
        = db::values::text(wert(QStringLiteral("SELECT MIN(keyName) FROM MenuePersonal WHERE Mandant = 1 AND PersonalID = ?"),
            { session.lngPersonalID }));
    // An empty key would be refused as a key, and the two rows that expect message 1481 would fail
    // without saying that the demo's menu rows are what is missing.
    ASSERT_FALSE(menuKey.isEmpty()) << "the demo administrator's menu rows";
    // One of a person's menu rows saved as the menu-rights editor saves it.
    const auto menueZeile = [&](const QString& key, const QString& mandant, const QString& wer) {
        // Only key, client company and person vary; the rest are plain valid values, so they give
        // no reason to refuse. Client company 999 with an existing person expects message 1481,
        // the one for an unknown person, where other procedures answer 1482.
        return QStringList { QStringLiteral("@keyName=") + key, p + QStringLiteral("Mandant=") + mandant,
            p + QStringLiteral("PersonalID=") + wer, QStringLiteral("@SichtbarJN=1"), QStringLiteral("@AenderungJN=1"),
            QStringLiteral("@AktiviertJN=1"), QStringLiteral("@InNaviJN=1"), QStringLiteral("@bolBold=0"),
            QStringLiteral("@bolSTRG=0"), QStringLiteral("@bolAlt=0"), QStringLiteral("@bolToolbar=0"),
            QStringLiteral("@cBarText=x"), QStringLiteral("@cBarIndex=0"), QStringLiteral("@pfad=x"),
            QStringLiteral("@dateiname=x"), QStringLiteral("@keycode=0"), QStringLiteral("@User=fremd") };
    };
    // Holds the client company at 1 and varies the batch key. The keys 999999, 0, -1, NULL and
    // both ends of the 32-bit range all expect message 1484: they can be read as a value, but no
    // such key exists.
    const auto chargeVon = [&](const QString& id) { return QStringList { m, QStringLiteral("@ChargeID=") + id }; };
    // The year is the one of the demo's sale, so only the kind is wrong. 999999 fits 32 bits but
    // not a SMALLINT, which ends at 32767, and the refusal has to name "@intFileType" just as it
    // does for "abc".
    const auto dokumente = [&](const QString& typ) {
        return QStringList { m, QStringLiteral("@intYear=") + jahr, QStringLiteral("@intFileType=") + typ };
    };
    // Building the table calls nothing yet; it only puts the texts together, so it needs the keys
    // above but changes no data. In a new row, the parameters that are not under test should hold
    // valid values, or another check may refuse the call first with a different message. Where a
    // row sends 4294967297, the value is 2^32 + 1 and would become the plausible key 1 if it were
    // cut to 32 bits.
    const QList<Aufruf> aufrufe = {
        // the sales chain's quantities
        { QStringLiteral("negative delivered quantity"), QStringLiteral("zrp_mod_VK_AuftragsPositionenLiefermenge"),
            liefer(offenNr, offenJahr, QStringLiteral("-5"), QStringLiteral("1")), 22 },
        { QStringLiteral("delivered quantity on a released order"), QStringLiteral("zrp_mod_VK_AuftragsPositionenLiefermenge"),
            liefer(offenNr, offenJahr, QStringLiteral("1"), QStringLiteral("1")), 51 },
        { QStringLiteral("delivered quantity on an invoiced order"), QStringLiteral("zrp_mod_VK_AuftragsPositionenLiefermenge"),
            liefer(nr, jahr, QStringLiteral("1"), QStringLiteral("1")), 51 },
        { QStringLiteral("delivered quantity on an order that does not exist"),
            QStringLiteral("zrp_mod_VK_AuftragsPositionenLiefermenge"),
            liefer(QStringLiteral("999999"), jahr, QStringLiteral("1"), QStringLiteral("1")), 1497 },
        { QStringLiteral("delivered beyond what was ordered"), QStringLiteral("zrp_mod_VK_AuftragsPositionenLiefermenge"),
            liefer(gebuchtNr, gebuchtJahr, QStringLiteral("1"), QStringLiteral("1")), 54, {}, QStringLiteral("0") },
        { QStringLiteral("invoiced beyond what was delivered"), QStringLiteral("zrp_mod_VK_AuftragsPositionenLiefermenge"),
            liefer(gebuchtNr, gebuchtJahr, QStringLiteral("0"), QStringLiteral("1"))
                .replaceInStrings(QStringLiteral("@RechnungsMenge=0"), QStringLiteral("@RechnungsMenge=3")),
            54, {}, QStringLiteral("2.5") },
        { QStringLiteral("delivered quantity that is no number"), QStringLiteral("zrp_mod_VK_AuftragsPositionenLiefermenge"),
            liefer(nr, jahr, QStringLiteral("abc"), QStringLiteral("1")), 0, QStringLiteral("@Menge") },
        { QStringLiteral("order position beyond 32 bits"), QStringLiteral("zrp_mod_VK_AuftragsPositionenLiefermenge"),
            liefer(nr, jahr, QStringLiteral("1"), QStringLiteral("4294967297")), 0, QStringLiteral("@Auftragsposition") },
        { QStringLiteral("contract call-off below 0 (no such contract)"), QStringLiteral("zrp_mod_VK_KontraktKorrektur"),
            kontrakt(QStringLiteral("999999"), QStringLiteral("-1000")), 1412 },
        { QStringLiteral("contract call-off of a quantity that is no number"), QStringLiteral("zrp_mod_VK_KontraktKorrektur"),
            kontrakt(QStringLiteral("1"), QStringLiteral("abc")), 0, QStringLiteral("@Menge") },
        { QStringLiteral("last sale of order -1"), QStringLiteral("zrp_ArtikelstammVerkaufLetzterAuftrag"),
            verkaufLetzter(QStringLiteral("-1"), QStringLiteral("1")), 22 },
        { QStringLiteral("last sale worth -5.50"), QStringLiteral("zrp_ArtikelstammVerkaufLetzterAuftrag"),
            verkaufLetzter(nr, QStringLiteral("-5.50")), 22 },
        { QStringLiteral("last sale beyond the program's numbers"), QStringLiteral("zrp_ArtikelstammVerkaufLetzterAuftrag"),
            verkaufLetzter(nr, QStringLiteral("9223372036854.775807")), 130 },
        { QStringLiteral("last purchase worth -1"), QStringLiteral("zrp_ArtikelstammEinkaufLetzteBestellung"),
            einkaufLetzter(QStringLiteral("1"), QStringLiteral("-1")), 22 },
        { QStringLiteral("last purchase of order -1"), QStringLiteral("zrp_ArtikelstammEinkaufLetzteBestellung"),
            einkaufLetzter(QStringLiteral("-1"), QStringLiteral("1")), 22 },
        { QStringLiteral("last purchase beyond the program's numbers"), QStringLiteral("zrp_ArtikelstammEinkaufLetzteBestellung"),
            einkaufLetzter(QStringLiteral("1"), QStringLiteral("100000000000")), 130 },
        // reservations
        { QStringLiteral("reserved mark without reservation rows"), QStringLiteral("zrp_mod_VK_ReservierungKennzeichnen"),
            { m, QStringLiteral("@AuftragsNr=") + offenNr, QStringLiteral("@AuftragsJahr=") + offenJahr,
                QStringLiteral("@Auftragsposition=1"), QStringLiteral("@bolNr=0") },
            1413 },
        { QStringLiteral("reservations of an invoiced order released"), QStringLiteral("zrp_mod_VK_AuftragReservierungDELETE"),
            { m, QStringLiteral("@AuftragsNr=") + nr, QStringLiteral("@AuftragsJahr=") + jahr }, 57 },
        { QStringLiteral("reservation rows cut outside the stocktaking correction"),
            QStringLiteral("zrp_mod_VK_ReservierungKuerzen"),
            { m, QStringLiteral("@BuchungsID=") + einheit, QStringLiteral("@Menge=5") }, 1419 },
        { QStringLiteral("a unit's stock changed with no document"), QString::fromUtf8("zrp_mod_LG_EínheitenAktualisieren"),
            { m, QStringLiteral("@BuchungsID=") + einheit, QStringLiteral("@ArtikelNr=") + kArtikel, QStringLiteral("@Menge=-50"),
                QStringLiteral("@Art=0") },
            0, QStringLiteral("Unknown procedure") },
        // statuses
        { QStringLiteral("delivery note set back to 'gebucht'"), QStringLiteral("zrp_VerarbeitungsstatusSetzen"),
            status(QStringLiteral("Lieferscheinkopf"), lsNr, lsJahr, QStringLiteral("80")), 1411 },
        { QStringLiteral("invoice 'bezahlt' with nothing paid"), QStringLiteral("zrp_VerarbeitungsstatusSetzen"),
            status(QStringLiteral("VKRechnungskopf"), rgNr, rgJahr, QStringLiteral("150")), 1411 },
        { QStringLiteral("released order 'gebucht'"), QStringLiteral("zrp_VerarbeitungsstatusSetzen"),
            status(QStringLiteral("Auftragskopf"), offenNr, offenJahr, QStringLiteral("80")), 1411 },
        { QStringLiteral("order positions cancelled with their reservations"), QStringLiteral("zrp_VerarbeitungsstatusSetzen"),
            status(QStringLiteral("Auftragsposition"), offenNr, offenJahr, QStringLiteral("200")), 1411 },
        { QStringLiteral("status in a table that has none"), QStringLiteral("zrp_VerarbeitungsstatusSetzen"),
            status(QStringLiteral("Personalstamm"), person, jahr, QStringLiteral("20")), 0, QStringLiteral("Personalstamm") },
        { QStringLiteral("status beyond 32 bits"), QStringLiteral("zrp_VerarbeitungsstatusSetzen"),
            status(QStringLiteral("Auftragskopf"), offenNr, offenJahr, QStringLiteral("4294967316")), 0, QStringLiteral("@VA") },
        // number ranges
        { QStringLiteral("packing slips at the range's end"), QStringLiteral("zrp_SchreibeNaechsteNummer"),
            nummer(QStringLiteral("9223372036854775807")), 1410 },
        { QStringLiteral("beyond the range's end"), QStringLiteral("zrp_SchreibeNaechsteNummer"),
            nummer(QStringLiteral("9223372036854775808")), 0, QStringLiteral("@WertNeu") },
        { QStringLiteral("a key longer than its column"), QStringLiteral("zrp_SchreibeNaechsteNummer"),
            { m, QStringLiteral("@Schluessel=") + zuLang, QStringLiteral("@WertNeu=5") }, 0, QStringLiteral("@Schluessel") },
        { QStringLiteral("a draw for client company 'abc'"), QStringLiteral("zrp_ZieheNaechsteNummer"),
            { QStringLiteral("@Mandant=abc"), QStringLiteral("@Schluessel=PS") }, 0, QStringLiteral("@Mandant") },
        { QStringLiteral("batch key at its end"), QStringLiteral("zrp_SchreibeNaechsteNummerCharge"),
            { m, QStringLiteral("@ChargeID=") + charge, QStringLiteral("@WertNeu=9223372036854775807") }, 1410 },
        { QStringLiteral("batch key beyond 32 bits"), QStringLiteral("zrp_ZieheNaechsteNummerCharge"),
            { m, QStringLiteral("@ChargeID=4294967297") }, 0, QStringLiteral("@ChargeID") },
        // payments
        { QStringLiteral("negative payment"), QStringLiteral("zrp_mod_VK_RechnungBuchen"),
            zahlung(rgNr, rgJahr, QStringLiteral("-5"), false), 15 },
        { QStringLiteral("payment beyond the posted total's column"), QStringLiteral("zrp_mod_VK_RechnungBuchen"),
            zahlung(rgNr, rgJahr, QStringLiteral("100000000000"), false), 130 },
        { QStringLiteral("payment on an invoice that does not exist"), QStringLiteral("zrp_mod_VK_RechnungBuchen"),
            zahlung(QStringLiteral("999999"), rgJahr, QStringLiteral("5"), false), 1418 },
        { QStringLiteral("payment on a day that is none"), QStringLiteral("zrp_mod_VK_RechnungBuchen"),
            zahlung(rgNr, rgJahr, QStringLiteral("5"), false)
                .replaceInStrings(QStringLiteral("2026-12-01"), QStringLiteral("31.02.2026")),
            0, QStringLiteral("@DatumBuchung") },
        { QStringLiteral("negative supplier payment"), QStringLiteral("zrp_mod_EK_RechnungBuchen"),
            zahlung(QStringLiteral("1"), rgJahr, QStringLiteral("-5"), true), 22 },
        { QStringLiteral("supplier payment on an invoice that does not exist"), QStringLiteral("zrp_mod_EK_RechnungBuchen"),
            zahlung(QStringLiteral("999999"), rgJahr, QStringLiteral("5"), true), 1418 },
        // partners
        { QStringLiteral("a price list that does not exist assigned"), QStringLiteral("zrp_KundenpreislisteZuordnen"),
            { m, QStringLiteral("@KundenID=") + QString::number(kunde), QStringLiteral("@PreislisteID=999999"),
                QStringLiteral("@Anwender=fremd") },
            1414 },
        { QStringLiteral("a price list that does not exist removed"), QStringLiteral("zrp_KundenpreislisteZuordnenDELETE"),
            { m, QStringLiteral("@KundenID=") + QString::number(kunde), QStringLiteral("@PreislisteID=999999") }, 1414 },
        { QStringLiteral("a price list removed from a customer beyond 32 bits"),
            QStringLiteral("zrp_KundenpreislisteZuordnenDELETE"),
            { m, QStringLiteral("@KundenID=4294967297"), QStringLiteral("@PreislisteID=1") }, 0, QStringLiteral("@KundenID") },
        { QStringLiteral("a scale row without an amount"), QStringLiteral("zrp_AussendienstStaffelLoeschen"),
            { m, QStringLiteral("@AussendienstID=1"), QStringLiteral("@KundenID=1"), QStringLiteral("@AbUmsatz=zehn") }, 0,
            QStringLiteral("@AbUmsatz") },
        { QStringLiteral("a price-list position of a quantity that is no number"),
            QStringLiteral("zrp_PreislistenpositionDELETE"),
            { m, QStringLiteral("@PreislisteID=1"), QStringLiteral("@ArtikelNr=") + kArtikel, QStringLiteral("@AbMenge=eins"),
                QStringLiteral("@BisMenge=10") },
            0, QStringLiteral("@AbMenge") },
        { QStringLiteral("set-up of a client company without its row"), QStringLiteral("zrp_MandantAnlegen"),
            { QStringLiteral("@Mandant=7"), QStringLiteral("@Anwender=fremd") }, 0, QStringLiteral("@Mandant") },
        // shell
        { QStringLiteral("log-in record of a computer name longer than its column"), QStringLiteral("zrp_PersonalAnmeldung"),
            { m, QStringLiteral("@LoginID=1"), QStringLiteral("@PersonalID=") + person, QStringLiteral("@Computer=") + zuLang,
                QStringLiteral("@Datum=NULL"), QStringLiteral("@Uhrzeit=NULL"), QStringLiteral("@AnmeldungJN=1") },
            0, QStringLiteral("@Computer") },
        { QStringLiteral("menu rows of a person beyond 32 bits"), QStringLiteral("zrp_MenuePersonalAnlegen"),
            { m, QStringLiteral("@PersonalID=4294967297"), QStringLiteral("@Anwender=fremd") }, 0,
            QStringLiteral("@PersonalID") },
        { QStringLiteral("menu group that is no number"), QStringLiteral("zrp_PersonalMenueAnlegen"),
            { QStringLiteral("@keyMenueID=eins"), m, QStringLiteral("@PersonalID=") + person, QStringLiteral("@User=fremd") }, 0,
            QStringLiteral("@keyMenueID") },
        { QStringLiteral("menu row of a name longer than its column"), QStringLiteral("zrp_MenuePersonalBearbeiten"),
            { QStringLiteral("@keyName=") + zuLang, m, QStringLiteral("@PersonalID=") + person, QStringLiteral("@SichtbarJN=1"),
                QStringLiteral("@AenderungJN=1"), QStringLiteral("@AktiviertJN=1"), QStringLiteral("@InNaviJN=1"),
                QStringLiteral("@bolBold=0"), QStringLiteral("@bolSTRG=0"), QStringLiteral("@bolAlt=0"),
                QStringLiteral("@bolToolbar=0"), QStringLiteral("@cBarText=x"), QStringLiteral("@cBarIndex=0"),
                QStringLiteral("@pfad=x"), QStringLiteral("@dateiname=x"), QStringLiteral("@keycode=0"),
                QStringLiteral("@User=fremd") },
            0, QStringLiteral("@keyName") },
        { QStringLiteral("menu reset of a person beyond 32 bits"), QStringLiteral("zrp_MenueBarSetDefault"),
            { QStringLiteral("@Art=1"), m, QStringLiteral("@PersonalID=4294967297"), QStringLiteral("@User=fremd") }, 0,
            QStringLiteral("@PersonalID") },
        // sessions: records only of the calling program's own session, a person and client
        // company that exist
        { QStringLiteral("log-out of another program's session"), QStringLiteral("zrp_PersonalAnmeldung"),
            anmeldung(QStringLiteral("1"), login, person, false), 1480 },
        { QStringLiteral("a second log-out of a session"), QStringLiteral("zrp_PersonalAnmeldung"),
            anmeldung(QStringLiteral("1"), QString::number(abgemeldet.lngLoginNr), person, false), 1479 },
        { QStringLiteral("log-out of log-in -1"), QStringLiteral("zrp_PersonalAnmeldung"),
            anmeldung(QStringLiteral("1"), QStringLiteral("-1"), person, false), 1480 },
        { QStringLiteral("log-in under a number the range never gave"), QStringLiteral("zrp_PersonalAnmeldung"),
            anmeldung(QStringLiteral("1"), QStringLiteral("999"), person, true), 1480 },
        { QStringLiteral("log-in under another program's number"), QStringLiteral("zrp_PersonalAnmeldung"),
            anmeldung(QStringLiteral("1"), login, person, true), 1480 },
        { QStringLiteral("log-out in client company 999"), QStringLiteral("zrp_PersonalAnmeldung"),
            anmeldung(QStringLiteral("999"), login, person, false), 1482 },
        { QStringLiteral("log-out of a person who does not exist"), QStringLiteral("zrp_PersonalAnmeldung"),
            anmeldung(QStringLiteral("1"), login, QStringLiteral("999999"), false), 1481 },
        // number ranges: client companies that exist, never set back
        { QStringLiteral("a range of client company 99"), QStringLiteral("zrp_SchreibeNaechsteNummer"),
            { QStringLiteral("@Mandant=99"), QStringLiteral("@Schluessel=PS"), QStringLiteral("@WertNeu=5") }, 1482 },
        { QStringLiteral("a range of client company 999"), QStringLiteral("zrp_SchreibeNaechsteNummer"),
            { QStringLiteral("@Mandant=999"), QStringLiteral("@Schluessel=Neu"), QStringLiteral("@WertNeu=5") }, 1482 },
        { QStringLiteral("packing slips set back"), QStringLiteral("zrp_SchreibeNaechsteNummer"),
            nummer(QString::number(psStand - 1)), 1483 },
        // number ranges: only the ranges the program keeps, within the numbers they give
        { QStringLiteral("log-ins at the end of their 32-bit numbers"), QStringLiteral("zrp_SchreibeNaechsteNummer"),
            { m, QStringLiteral("@Schluessel=Log"), QStringLiteral("@WertNeu=2147483647") }, 1410 },
        { QStringLiteral("departments past their INTEGER key"), QStringLiteral("zrp_SchreibeNaechsteNummer"),
            { m, QStringLiteral("@Schluessel=abtei"), QStringLiteral("@WertNeu=4294967297") }, 1410 },
        { QStringLiteral("a range of an empty key"), QStringLiteral("zrp_SchreibeNaechsteNummer"),
            { m, QStringLiteral("@Schluessel="), QStringLiteral("@WertNeu=5") }, 1490 },
        { QStringLiteral("a range of a key that is SQL"), QStringLiteral("zrp_SchreibeNaechsteNummer"),
            { m, QStringLiteral("@Schluessel=' OR 1=1 --"), QStringLiteral("@WertNeu=5") }, 1490 },
        { QStringLiteral("a range of the key '%'"), QStringLiteral("zrp_SchreibeNaechsteNummer"),
            { m, QStringLiteral("@Schluessel=%"), QStringLiteral("@WertNeu=5") }, 1490 },
        { QStringLiteral("a range of a key no part of the program keeps"), QStringLiteral("zrp_SchreibeNaechsteNummer"),
            { m, QStringLiteral("@Schluessel=Neu"), QStringLiteral("@WertNeu=5") }, 1490 },
        { QStringLiteral("a range of the key Null"), QStringLiteral("zrp_SchreibeNaechsteNummer"),
            { m, QStringLiteral("@Schluessel=NULL"), QStringLiteral("@WertNeu=5") }, 1490 },
        { QStringLiteral("a batch key that does not exist"), QStringLiteral("zrp_SchreibeNaechsteNummerCharge"),
            { m, QStringLiteral("@ChargeID=999999"), QStringLiteral("@WertNeu=5") }, 1484 },
        { QStringLiteral("a batch key of client company 999"), QStringLiteral("zrp_SchreibeNaechsteNummerCharge"),
            { QStringLiteral("@Mandant=999"), QStringLiteral("@ChargeID=") + charge, QStringLiteral("@WertNeu=5") }, 1484 },
        // what the windows do not offer
        { QStringLiteral("a locked price list assigned"), QStringLiteral("zrp_KundenpreislisteZuordnen"),
            { m, QStringLiteral("@KundenID=") + QString::number(kunde), QStringLiteral("@PreislisteID=") + gesperrt,
                QStringLiteral("@Anwender=fremd") },
            1485 },
        { QStringLiteral("a price list assigned to customer -1"), QStringLiteral("zrp_KundenpreislisteZuordnen"),
            { m, QStringLiteral("@KundenID=-1"), QStringLiteral("@PreislisteID=1"), QStringLiteral("@Anwender=fremd") }, 1486 },
        { QStringLiteral("menu rows of person -1"), QStringLiteral("zrp_MenuePersonalAnlegen"),
            { m, QStringLiteral("@PersonalID=-1"), QStringLiteral("@Anwender=fremd") }, 1481 },
        { QStringLiteral("menu rows of group -1"), QStringLiteral("zrp_PersonalMenueAnlegen"),
            { QStringLiteral("@keyMenueID=-1"), m, QStringLiteral("@PersonalID=") + person, QStringLiteral("@User=fremd") },
            1487 },
        { QStringLiteral("menu reset of kind -1"), QStringLiteral("zrp_MenueBarSetDefault"),
            { QStringLiteral("@Art=-1"), m, QStringLiteral("@PersonalID=") + person, QStringLiteral("@User=fremd") }, 1488 },
        { QStringLiteral("menu reset of person -1"), QStringLiteral("zrp_MenueBarSetDefault"),
            { QStringLiteral("@Art=1"), m, QStringLiteral("@PersonalID=-1"), QStringLiteral("@User=fremd") }, 1481 },
        { QStringLiteral("contract call-off of 101,6 of 100"), QStringLiteral("zrp_mod_VK_KontraktKorrektur"),
            kontrakt(QStringLiteral("1"), QStringLiteral("101.6")), 1489 },
        // the posting's scratch list
        { QStringLiteral("scratch list of client company 'abc'"), QStringLiteral("zrp_mod_LG_tmpLagerbuchungDELETE"),
            { QStringLiteral("@Anwender=admin"), QStringLiteral("@Mandant=abc") }, 0, QStringLiteral("@Mandant") },
        { QStringLiteral("scratch row that is no number"), QStringLiteral("zrp_mod_LG_tmpLagerbuchungEinheitDELETE"),
            { QStringLiteral("@tmpBuchungsID=eins"), m }, 0, QStringLiteral("@tmpBuchungsID") },
        // number draws: what the setter checks
        { QStringLiteral("a draw of an empty key"), QStringLiteral("zrp_ZieheNaechsteNummer"), ziehen(QStringLiteral("1"), {}),
            1490 },
        { QStringLiteral("a draw of a key that is SQL"), QStringLiteral("zrp_ZieheNaechsteNummer"),
            ziehen(QStringLiteral("1"), QStringLiteral("' OR 1=1 --")), 1490 },
        { QStringLiteral("a draw of the key '%'"), QStringLiteral("zrp_ZieheNaechsteNummer"),
            ziehen(QStringLiteral("1"), QStringLiteral("%")), 1490 },
        { QStringLiteral("a draw of the key 'unbekannt'"), QStringLiteral("zrp_ZieheNaechsteNummer"),
            ziehen(QStringLiteral("1"), QStringLiteral("unbekannt")), 1490 },
        { QStringLiteral("a draw of the key 'Kund;DROP'"), QStringLiteral("zrp_ZieheNaechsteNummer"),
            ziehen(QStringLiteral("1"), QStringLiteral("Kund;DROP")), 1490 },
        { QStringLiteral("a draw of the key Null"), QStringLiteral("zrp_ZieheNaechsteNummer"),
            ziehen(QStringLiteral("1"), QStringLiteral("NULL")), 1490 },
        { QStringLiteral("a draw for client company 999"), QStringLiteral("zrp_ZieheNaechsteNummer"),
            ziehen(QStringLiteral("999"), QStringLiteral("PS")), 1482 },
        { QStringLiteral("a draw for client company 0"), QStringLiteral("zrp_ZieheNaechsteNummer"),
            ziehen(QStringLiteral("0"), QStringLiteral("PS")), 1482 },
        { QStringLiteral("a draw for client company -1"), QStringLiteral("zrp_ZieheNaechsteNummer"),
            ziehen(QStringLiteral("-1"), QStringLiteral("Kund")), 1482 },
        { QStringLiteral("a draw for client company -2^31"), QStringLiteral("zrp_ZieheNaechsteNummer"),
            ziehen(QStringLiteral("-2147483648"), QStringLiteral("Kund")), 1482 },
        { QStringLiteral("a draw for client company 2^31 - 1"), QStringLiteral("zrp_ZieheNaechsteNummer"),
            ziehen(QStringLiteral("2147483647"), QStringLiteral("Kund")), 1482 },
        { QStringLiteral("a draw for client company 2^31"), QStringLiteral("zrp_ZieheNaechsteNummer"),
            ziehen(QStringLiteral("2147483648"), QStringLiteral("Kund")), 0, QStringLiteral("@Mandant") },
        { QStringLiteral("a draw for client company Null"), QStringLiteral("zrp_ZieheNaechsteNummer"),
            ziehen(QStringLiteral("NULL"), QStringLiteral("Kund")), 1482 },
        // the batch-key counter: the same client companies refused as every number draw refuses them
        { QStringLiteral("a batch number for client company 999"), QStringLiteral("zrp_ZieheNaechsteNummerCharge"),
            chargeZiehen(QStringLiteral("999")), 1482 },
        { QStringLiteral("a batch number for client company 0"), QStringLiteral("zrp_ZieheNaechsteNummerCharge"),
            chargeZiehen(QStringLiteral("0")), 1482 },
        { QStringLiteral("a batch number for client company -1"), QStringLiteral("zrp_ZieheNaechsteNummerCharge"),
            chargeZiehen(QStringLiteral("-1")), 1482 },
        { QStringLiteral("a batch number for client company 2^31 - 1"), QStringLiteral("zrp_ZieheNaechsteNummerCharge"),
            chargeZiehen(QStringLiteral("2147483647")), 1482 },
        { QStringLiteral("a batch number for client company -2^31"), QStringLiteral("zrp_ZieheNaechsteNummerCharge"),
            chargeZiehen(QStringLiteral("-2147483648")), 1482 },
        // ranges at their end: told, not drawn
        { QStringLiteral("a draw from a range at its end"), QStringLiteral("zrp_ZieheNaechsteNummer"),
            ziehen(QStringLiteral("1"), QStringLiteral("Kont")), 1495, {}, QStringLiteral("Kont, 1") },
        { QStringLiteral("a draw from a batch key at its end"), QStringLiteral("zrp_ZieheNaechsteNummerCharge"),
            { m, QStringLiteral("@ChargeID=990") }, 1496, {}, QStringLiteral("990, 1") },
        // amounts beyond their column
        { QStringLiteral("a scale row beyond the program's numbers"), QStringLiteral("zrp_AussendienstStaffelLoeschen"),
            { m, QStringLiteral("@AussendienstID=1"), QStringLiteral("@KundenID=1"), QStringLiteral("@AbUmsatz=") + amount },
            130 },
        { QStringLiteral("a negative scale row beyond the program's numbers"), QStringLiteral("zrp_AussendienstStaffelLoeschen"),
            { m, QStringLiteral("@AussendienstID=1"), QStringLiteral("@KundenID=1"), QStringLiteral("@AbUmsatz=-100000000000") },
            130 },
        { QStringLiteral("a price-list position beyond the program's numbers"), QStringLiteral("zrp_PreislistenpositionDELETE"),
            { m, QStringLiteral("@PreislisteID=") + preisliste, QStringLiteral("@ArtikelNr=") + kArtikel,
                QStringLiteral("@AbMenge=1"), QStringLiteral("@BisMenge=") + amount },
            130 },
        { QStringLiteral("a contract call-off beyond the program's numbers"), QStringLiteral("zrp_mod_VK_KontraktKorrektur"),
            kontrakt(QStringLiteral("1"), amount), 130 },
        { QStringLiteral("a payment beyond the program's numbers"), QStringLiteral("zrp_mod_VK_RechnungBuchen"),
            zahlung(rgNr, rgJahr, amount, false), 130 },
        { QStringLiteral("a supplier payment beyond the program's numbers"), QStringLiteral("zrp_mod_EK_RechnungBuchen"),
            zahlung(QStringLiteral("1"), rgJahr, amount, true), 130 },
        // deletions that find nothing
        { QStringLiteral("a price-list position of an article that is not there"),
            QStringLiteral("zrp_PreislistenpositionDELETE"),
            { m, QStringLiteral("@PreislisteID=") + preisliste, QStringLiteral("@ArtikelNr=GIBTSNICHT"),
                QStringLiteral("@AbMenge=1"), QStringLiteral("@BisMenge=10") },
            1498 },
        { QStringLiteral("a scratch row that is not there"), QStringLiteral("zrp_mod_LG_tmpLagerbuchungEinheitDELETE"),
            { QStringLiteral("@tmpBuchungsID=999999"), m }, 1498 },
        { QStringLiteral("the scratch list of a user who has none"), QStringLiteral("zrp_mod_LG_tmpLagerbuchungDELETE"),
            { QStringLiteral("@Anwender=niemand"), m }, 1498 },
        { QStringLiteral("reservations of an order that does not exist released"),
            QStringLiteral("zrp_mod_VK_AuftragReservierungDELETE"),
            { m, QStringLiteral("@AuftragsNr=999999"), QStringLiteral("@AuftragsJahr=") + jahr }, 1497 },
        { QStringLiteral("reservations of an order that has none released"),
            QStringLiteral("zrp_mod_VK_AuftragReservierungDELETE"),
            { m, QStringLiteral("@AuftragsNr=") + offenNr, QStringLiteral("@AuftragsJahr=") + offenJahr }, 1498 },
        // the batch-key draw: the keys its setter refuses
        { QStringLiteral("a batch number of key 999999"), QStringLiteral("zrp_ZieheNaechsteNummerCharge"),
            chargeVon(QStringLiteral("999999")), 1484 },
        { QStringLiteral("a batch number of key 0"), QStringLiteral("zrp_ZieheNaechsteNummerCharge"),
            chargeVon(QStringLiteral("0")), 1484 },
        { QStringLiteral("a batch number of key -1"), QStringLiteral("zrp_ZieheNaechsteNummerCharge"),
            chargeVon(QStringLiteral("-1")), 1484 },
        { QStringLiteral("a batch number of key Null"), QStringLiteral("zrp_ZieheNaechsteNummerCharge"),
            chargeVon(QStringLiteral("NULL")), 1484 },
        { QStringLiteral("a batch number of key 2^31 - 1"), QStringLiteral("zrp_ZieheNaechsteNummerCharge"),
            chargeVon(QStringLiteral("2147483647")), 1484 },
        { QStringLiteral("a batch number of key -2^31"), QStringLiteral("zrp_ZieheNaechsteNummerCharge"),
            chargeVon(QStringLiteral("-2147483648")), 1484 },
        // documents that are not there, named as not there
        { QStringLiteral("delivered quantity on another client company's order"),
            QStringLiteral("zrp_mod_VK_AuftragsPositionenLiefermenge"),
            liefer(gebuchtNr, gebuchtJahr, QStringLiteral("1"), QStringLiteral("1"))
                .replaceInStrings(QStringLiteral("@Mandant=1"), QStringLiteral("@Mandant=2")),
            1497 },
        { QStringLiteral("delivered quantity on a position that does not exist"),
            QStringLiteral("zrp_mod_VK_AuftragsPositionenLiefermenge"),
            liefer(gebuchtNr, gebuchtJahr, QStringLiteral("1"), QStringLiteral("99")), 1497 },
        { QStringLiteral("reserved mark on an order that does not exist"), QStringLiteral("zrp_mod_VK_ReservierungKennzeichnen"),
            { m, QStringLiteral("@AuftragsNr=999999"), QStringLiteral("@AuftragsJahr=") + jahr,
                QStringLiteral("@Auftragsposition=1"), QStringLiteral("@bolNr=0") },
            1497 },
        // menu rows of nobody
        { QStringLiteral("a menu row of a key of nothing"), QStringLiteral("zrp_MenuePersonalBearbeiten"),
            menueZeile(QStringLiteral("keyGibtEsNicht"), QStringLiteral("1"), person), 1494 },
        { QStringLiteral("a menu row of a person of nothing"), QStringLiteral("zrp_MenuePersonalBearbeiten"),
            menueZeile(menuKey, QStringLiteral("1"), QStringLiteral("999999")), 1481 },
        { QStringLiteral("a menu row of a client company of nothing"), QStringLiteral("zrp_MenuePersonalBearbeiten"),
            menueZeile(menuKey, QStringLiteral("999"), person), 1481 },
        // amounts that round past their column, articles and client companies of nothing
        { QStringLiteral("last purchase worth what rounds past its column"),
            QStringLiteral("zrp_ArtikelstammEinkaufLetzteBestellung"),
            einkaufLetzter(QStringLiteral("1"), QStringLiteral("99999999999.995")), 130 },
        { QStringLiteral("last sale worth what rounds past its column"), QStringLiteral("zrp_ArtikelstammVerkaufLetzterAuftrag"),
            verkaufLetzter(nr, QStringLiteral("99999999999.995")), 130 },
        { QStringLiteral("last purchase of an article that does not exist"),
            QStringLiteral("zrp_ArtikelstammEinkaufLetzteBestellung"),
            einkaufLetzter(QStringLiteral("1"), QStringLiteral("1"))
                .replaceInStrings(QStringLiteral("@ArtikelNr=") + kArtikel, QStringLiteral("@ArtikelNr=GIBTSNICHT")),
            1493 },
        { QStringLiteral("last sale of an article that does not exist"), QStringLiteral("zrp_ArtikelstammVerkaufLetzterAuftrag"),
            verkaufLetzter(nr, QStringLiteral("1"))
                .replaceInStrings(QStringLiteral("@ArtikelNr=") + kArtikel, QStringLiteral("@ArtikelNr=GIBTSNICHT")),
            1493 },
        { QStringLiteral("last purchase for client company 999"), QStringLiteral("zrp_ArtikelstammEinkaufLetzteBestellung"),
            einkaufLetzter(QStringLiteral("1"), QStringLiteral("1"))
                .replaceInStrings(QStringLiteral("@Mandant=1"), QStringLiteral("@Mandant=999")),
            1482 },
        { QStringLiteral("last sale for client company 999"), QStringLiteral("zrp_ArtikelstammVerkaufLetzterAuftrag"),
            verkaufLetzter(nr, QStringLiteral("1"))
                .replaceInStrings(QStringLiteral("@Mandant=1"), QStringLiteral("@Mandant=999")),
            1482 },
        // installation keys under a client company
        { QStringLiteral("a draw of the countries' range for client company 1"), QStringLiteral("zrp_ZieheNaechsteNummer"),
            ziehen(QStringLiteral("1"), QStringLiteral("Laen")), 1492 },
        { QStringLiteral("a draw of the staff range for client company 1"), QStringLiteral("zrp_ZieheNaechsteNummer"),
            ziehen(QStringLiteral("1"), QStringLiteral("Perso")), 1492 },
        { QStringLiteral("a draw of the client companies' range for client company 1"), QStringLiteral("zrp_ZieheNaechsteNummer"),
            ziehen(QStringLiteral("1"), QStringLiteral("Manda")), 1492 },
        { QStringLiteral("the countries' range set for client company 1"), QStringLiteral("zrp_SchreibeNaechsteNummer"),
            { m, QStringLiteral("@Schluessel=Laen"), QStringLiteral("@WertNeu=5") }, 1492 },
        // parameters beyond their column's kind, on both engines alike
        { QStringLiteral("documents of a kind beyond its SMALLINT column"), QStringLiteral("zrp_Dokumente"),
            dokumente(QStringLiteral("999999")), 0, QStringLiteral("@intFileType") },
        { QStringLiteral("documents of a kind that is no number"), QStringLiteral("zrp_Dokumente"),
            dokumente(QStringLiteral("abc")), 0, QStringLiteral("@intFileType") },
    };

    // Taken once, after the last write of the set-up, and not renewed in the loop. If one call
    // does change a table, the comparisons of the calls after it fail as well, so the first
    // failure reported is the one to look at.
    const QStringList vorher = zeilen();
    // The checks in the loop are EXPECTs, so a row that fails does not keep the rest from running
    // and one run shows all the refusals that are wrong.
    for (const Aufruf& a : aufrufe) {
        SCOPED_TRACE(a.was.toStdString());
        // The call opens its own connection from the text, as another program would, and does not
        // use the test's session. That is why the fixture's log-in number counts as another
        // program's in the session rows.
        const Ausgabe e = tabrixCall(database.connectionText(), a.prozedur, a.parameter);
        // The exit code is checked on its own because a script calling tabrix may look at nothing
        // else. The checks after it make sure that the call failed for the expected reason and not
        // for some other one, such as a misspelt parameter in the row.
        EXPECT_NE(e.code, 0) << "accepted";
        EXPECT_TRUE(e.err.startsWith(QStringLiteral("Error: "))) << e.err.toStdString();
        if (a.meldung != 0) {
            // The brackets are part of the search so that a number is matched whole: "(message
            // 15)" is not found in "(message 1500)", while a bare 15 would be.
            EXPECT_TRUE(e.err.contains(QStringLiteral("(message %1)").arg(a.meldung))) << e.err.toStdString();
            const QString text = meldungstext(a.meldung);
            // Guards the next check. If the number had no text in Meldungen, text would be empty,
            // and contains() is true for an empty string whatever the error says.
            EXPECT_FALSE(text.isEmpty());
            EXPECT_TRUE(e.err.contains(text)) << e.err.toStdString();
            if (!a.zusatz.isEmpty()) { // the figure the message ends on, after it
                // Text, figure and the opening of the message number are matched in one piece, for
                // example the text of message 54 followed by " 2.5 (message". Ending the search on
                // the bracket keeps a figure of 0 from matching 0.5, and 2.5 from matching 2.55.
                EXPECT_TRUE(e.err.contains(text + u' ' + a.zusatz + QStringLiteral(" (message"))) << e.err.toStdString();
            }
        } else {
            // For refusals without a message number. It is usually the parameter's name, which
            // shows that the value was refused for its kind and that the right parameter was
            // blamed; for the call with no such procedure it is "Unknown procedure".
            EXPECT_TRUE(e.err.contains(a.text)) << e.err.toStdString();
        }
        // Compared after each call and inside its trace, so a change is reported with the call
        // that made it. This also catches a procedure that reports an error but has already
        // written part of its work.
        EXPECT_EQ(zeilen(), vorher);
    }
}

} // namespace tarvik::test
