/*
 * Builds the demo company for tests and adds persons, orders and purchase orders to it through the
 * program's own services instead of bare inserts. The constructor creates the data, logs in the
 * person it returns and looks up a customer and a prospect; the order helpers rely on that session
 * and customer. An order is written piece by piece in one unit of work, a purchase order as one
 * request to RecordRows. Failures are noted with EXPECT, which does not stop a helper, so a
 * returned key alone does not prove a successful save.
 */
#include "support/DemoFixture.h"

#include "db/Database.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "partners/organisation/modOrganisation.h"
#include "purchasing/bestellung/frmBestellung.h"
#include "services/frame/RecordRows.h"
#include "shell/DemoData.h"
#include "shell/login/modLogin.h"

namespace tarvik::test {

DemoTest::DemoTest()
{
    // Comes first, since the login below needs the person's id and login name from the result.
    const shell::DemoData::Result r = shell::DemoData::create(db(), QStringLiteral("Demo-Kennwort-1"));
    EXPECT_TRUE(r.created);
    session = anmelden(r.personalId, r.loginName, QStringLiteral("LAGER-PC"));
    // The lowest id is taken, leaving out 999999999. MIN over no rows is null, which toInt turns
    // into 0, so 0 means that no customer was found.
    kunde = wert(QStringLiteral("SELECT MIN(KundenID) FROM Kunden WHERE Mandant = 1 AND KundenID <> 999999999")).toInt();
    interessent = wert(QStringLiteral("SELECT MIN(InteressentenID) FROM Interessenten WHERE Mandant = 1")).toInt();
}

// Builds a separate session and leaves the fixture's own untouched, so a test can have several
// people or computers at once. Without a connection of its own the new session shares the
// fixture's database.
Session DemoTest::anmelden(
    qint32 personalId, const QString& anwender, const QString& computer, std::shared_ptr<db::Database> verbindung)
{
    Session s;
    s.objConnection = verbindung ? std::move(verbindung) : database.shared();
    s.lngMandant = shell::DemoData::kMandant;
    s.lngStandort = shell::DemoData::kStandort;
    s.lngPersonalID = personalId;
    s.strAnwender = anwender;
    s.strComputer = computer;
    s.strSprache = QStringLiteral("DE");
    s.strCountry = QStringLiteral("0");
    s.strCharset = QStringLiteral("0");
    // Uses the connection through the session, as the parameter may have been moved from above;
    // connection and client must therefore be set before this call.
    s.lngLoginNr = shell::modLogin::Anmelden(*s.objConnection, s.lngMandant, personalId, computer);
    s.bolLoginOK = true;
    return s;
}

qint32 DemoTest::person(const QString& loginName)
{
    // Works on a copy, so whatever the service changes in its session does not reach the
    // fixture's.
    Session s = session;
    const services::frame::SaveOutcome o = partners::modOrganisation::PersonNeu(s, db(), s.lngMandant,
        { { QStringLiteral("StandortID"), s.lngStandort }, { QStringLiteral("Name1"), loginName },
            { QStringLiteral("LoginName"), loginName } },
        QStringLiteral("Kennwort-%1").arg(loginName));
    EXPECT_TRUE(o.saved()) << o.description.toStdString();
    // The person's id is the last part of the saved key.
    return qint32(o.key.value(o.key.size() - 1).toLongLong());
}

// Each entry of mengen becomes one position of the same demo article, so { "12", "1.5" } gives
// positions 1 and 2 with those quantities.
sales::modAuftrag::Auftrag DemoTest::auftrag(int art, const QList<const char*>& mengen, bool reserviert)
{
    namespace A = sales::modAuftrag;
    A::Kopf k;
    k.mandant = session.lngMandant;
    k.standortID = session.lngStandort;
    k.kundenID = kunde;
    k.auftragsartID = art;
    k.bestelldatum = QDate::currentDate();
    k.liefertermin = QDate::currentDate().addDays(2);
    const db::RowSet artikel = db().query(
        QStringLiteral("SELECT a.MengeneinheitID, a.Standardpreis, u.ust FROM Artikelstamm a LEFT JOIN UST u ON u.Mandant = "
                       "a.Mandant AND u.USTID = a.USTID WHERE a.Mandant = ? AND a.ArtikelNr = ?"),
        { session.lngMandant, kArtikel });
    EXPECT_FALSE(artikel.isEmpty());
    // Header and positions share this unit and are committed together after the last position.
    db::UnitOfWork unit(db());
    const A::Auftrag a = A::KopfAnlegen(session, unit, k);
    // Worked out once from the header and given to every position.
    const qint32 status = A::Anlagestatus(unit, k);
    qint32 nr = 0;
    for (const char* m : mengen) {
        A::Position p;
        p.artikelNr = kArtikel;
        // The result is dereferenced unchecked, so the text must be a number with a decimal point,
        // such as "2.5".
        p.menge = *Decimal::parseC(QString::fromLatin1(m));
        p.preis = artikel.first().decimal(QStringLiteral("Standardpreis"));
        p.preisProEinheitID = 1;
        p.preisProeinheit = Decimal(1);
        p.mengeneinheitID = artikel.first().value(QStringLiteral("MengeneinheitID"));
        p.versandLagerID = 1;
        // The tax table holds a percentage, the position a fraction: 19 becomes 0.19, rounded to
        // at most six places.
        p.ust = artikel.first().decimal(QStringLiteral("ust")).divided(Decimal(100), 6, Rounding::HalfEven);
        p.liefertermin = k.liefertermin;
        p.reserviert = reserviert;
        A::PositionSpeichern(session, unit, a, session.lngStandort, ++nr, p, status);
    }
    unit.commit();
    return a;
}

// Each tuple is quantity, price and discount, as number texts with a decimal point; the lines
// differ only in these and their position number.
services::frame::DocumentKey DemoTest::bestellung(const QList<std::tuple<const char*, const char*, const char*>>& positionen)
{
    // the rows keep the settings they are given: they live as long as the rows
    const services::frame::WindowSettings einstellungen = purchasing::frmBestellung::Einstellungen();
    services::frame::RecordRows rows(session, db(), einstellungen, true);
    services::frame::SaveRequest request;
    request.neu = true;
    const QDateTime morgen(QDate::currentDate().addDays(1), QTime(0, 0));
    request.values = { { QStringLiteral("StandortID"), session.lngStandort }, { QStringLiteral("LieferantID"), lieferant },
        { QStringLiteral("Bestelljahr"), QDate::currentDate().year() },
        { QStringLiteral("DatumBestellung"), QDateTime(QDate::currentDate(), QTime(0, 0)) },
        { QStringLiteral("Lieferdatum"), morgen }, { QStringLiteral("BestellartID"), 1 }, { QStringLiteral("ZahlungsartID"), 1 },
        { QStringLiteral("ZahlungsbedingungID"), 2 } };
    // Read once before the loop, as every line orders the same article.
    const QVariant einheit
        = wert(QStringLiteral("SELECT MengeneinheitID FROM Artikelstamm WHERE Mandant = 1 AND ArtikelNr = ?"), { kArtikel });
    for (const auto& [menge, preis, rabatt] : positionen) {
        services::frame::LineRequest zeile;
        // Hides the member zahl inside the loop: this one parses a text, the member runs a query.
        const auto zahl = [](const char* text) { return Decimal::parseC(QString::fromLatin1(text))->toVariant(); };
        zeile.values = { { QStringLiteral("ArtikelNr"), kArtikel }, { QStringLiteral("Menge"), zahl(menge) },
            { QStringLiteral("Preis"), zahl(preis) }, { QStringLiteral("Rabatt"), zahl(rabatt) },
            { QStringLiteral("PreiseinheitID"), 1 }, { QStringLiteral("PreisProeinheit"), 1 },
            { QStringLiteral("MengeneinheitID"), einheit }, { QStringLiteral("LagerID"), 1 },
            { QStringLiteral("Lieferdatum"), morgen } };
        // each from the number after the one before, as the window's position box shows it
        zeile.from = qint32(request.lines.size()) + 1;
        // Must follow the numbering, which reads the list's size before the line is in it: 0 + 1 =
        // 1 for the first line, 2 for the second.
        request.lines.append(zeile);
    }
    const services::frame::SaveOutcome o = rows.save(request);
    EXPECT_TRUE(o.saved()) << o.description.toStdString();
    return rows.documentKey();
}

// Commits at once in a unit of its own, so it cannot be grouped with other statements.
void DemoTest::exec(const QString& sql, const QVariantList& params)
{
    db::UnitOfWork unit(db());
    unit.exec(sql, params);
    unit.commit();
}

QVariant DemoTest::wert(const QString& sql, const QVariantList& params)
{
    return db().scalar(sql, params);
}

// Like wert, but converted to Decimal, so that amounts can be calculated and compared without
// floating point.
Decimal DemoTest::zahl(const QString& sql, const QVariantList& params)
{
    return db::values::decimal(db().scalar(sql, params));
}

} // namespace tarvik::test
