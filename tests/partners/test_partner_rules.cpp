// The partner rules without windows: keys, IBAN, addresses for mail, web and map, the archive
// password, the price-list order and the commission scale.
#include "PartnerFixture.h"
#include "db/Refusal.h"
#include "partners/common/modPartner.h"
#include "partners/modAussendienst.h"
#include "partners/modKundenpreislisten.h"
#include "services/modVerschluesseln.h"
#include "support/PasswordKey.h"

using namespace tarvik;
using namespace tarvik::partners;

TEST(PartnerRules, TypedKeysArePositiveWholeNumbers)
{
    // 2147483647 is the largest qint32, so it must still be read. Blanks around a number are
    // tolerated: " 7 " gives 7.
    const std::pair<const char*, qint32> gut[] = { { "500", 500 }, { " 7 ", 7 }, { "2147483647", 2147483647 } };
    for (const auto& [text, n] : gut)
        EXPECT_EQ(modPartner::SchluesselLesen(QString::fromLatin1(text)), n) << text;
    // Refused input comes back as an empty result, not as 0. 2147483648 is one above the largest
    // qint32 and must not wrap to a negative key; "1,5" and "1e3" are numbers, but not written as
    // plain whole digits.
    for (const char* schlecht : { "A1", "0", "-3", "1,5", "", "2147483648", "1e3" })
        EXPECT_FALSE(modPartner::SchluesselLesen(QString::fromLatin1(schlecht))) << schlecht;
}

TEST(PartnerRules, GermanIbanFromBankCodeAndAccount)
{
    // One row per input. A null iban means that no IBAN may come back, except in the padding row,
    // which the loop recognises by its account "12".
    struct Fall {
        const char *land, *blz, *konto, *iban;
    };
    // The first two rows differ only in the leading zero of the account and must give the same
    // IBAN, because the account is filled up to ten digits: 532013000 becomes 0532013000. The
    // refused rows each break one rule: bank code too long, a letter in it, account too long, or a
    // country other than DE.
    const Fall faelle[] = {
        { "DE", "37040044", "532013000", "DE89370400440532013000" },
        { "DE", "37040044", "0532013000", "DE89370400440532013000" },
        { "de", " 370400 ", "12", nullptr }, // short inputs are padded: checked below by its length
        { "DE", "370400440", "532013000", nullptr }, // nine digits
        { "DE", "3704004X", "532013000", nullptr },
        { "DE", "37040044", "5320130000000", nullptr },
        { "AT", "37040044", "532013000", nullptr },
        { "", "37040044", "532013000", nullptr },
    };
    for (const Fall& f : faelle) {
        const std::optional<QString> iban
            = modPartner::DeutscheIBAN(QString::fromLatin1(f.land), QString::fromLatin1(f.blz), QString::fromLatin1(f.konto));
        if (f.iban)
            EXPECT_EQ(iban, QString::fromLatin1(f.iban)) << f.blz << " " << f.konto;
        else if (QByteArray(f.konto) == "12")
            EXPECT_EQ(iban.value_or(QString()).mid(4), QStringLiteral("003704000000000012"));
        else
            EXPECT_FALSE(iban) << f.land << " " << f.blz << " " << f.konto;
    }
}

TEST(PartnerRules, MailWebAndMapAddressesAreSafe)
{
    EXPECT_EQ(modPartner::MailAdresse(QStringLiteral("info@firma.de"))->toString(), QStringLiteral("mailto:info@firma.de"));
    // Something must stand before the @, but the part after it may be empty; the bare "@" in the
    // next list is refused.
    EXPECT_TRUE(modPartner::MailAdresse(QStringLiteral("a@")));
    // In a mailto address ?, & and a comma would add header fields or recipients, so text
    // containing them is refused instead of being encoded. The same goes for a line break and for
    // a second @.
    for (const char* nein : { "@", "a", "ohne-at", "a@b?bcc=c", "a@b&x", "a@b,c@d", "a@b\ncc", "a@b@c" })
        EXPECT_FALSE(modPartner::MailAdresse(QString::fromLatin1(nein))) << nein;

    EXPECT_EQ(modPartner::WebAdresse(QStringLiteral("www.firma.de"))->toString(), QStringLiteral("http://www.firma.de"));
    EXPECT_EQ(modPartner::WebAdresse(QStringLiteral("https://firma.de/x"))->scheme(), QStringLiteral("https"));
    // Other schemes are refused, and so is text too short to be an address, down to the empty
    // string.
    for (const char* nein : { "file:///etc/passwd", "javascript:alert(1)", "ftp://x.de", "h", "" })
        EXPECT_FALSE(modPartner::WebAdresse(QString::fromLatin1(nein))) << nein;

    // The street holds an umlaut, a & and a # on purpose: unencoded, the & would start a new query
    // parameter and the # would end the query.
    const QUrl karte = *modPartner::Kartenadresse(QStringLiteral("maps.example.org"), QStringLiteral("10115"),
        QStringLiteral("Berlin"), QStringLiteral("Müller & Söhne #2"));
    EXPECT_EQ(karte.scheme(), QStringLiteral("https"));
    EXPECT_EQ(karte.host(), QStringLiteral("maps.example.org"));
    const QString query = karte.query(QUrl::FullyEncoded);
    EXPECT_TRUE(query.startsWith(QStringLiteral("f=d&source=s_d&saddr="))) << query.toStdString();
    // The query's own two & signs stand at positions 3 and 14. Index 20 is the = after saddr, so a
    // & found from there on could only be an unencoded one.
    EXPECT_FALSE(query.mid(20).contains(QLatin1Char('&'))) << "the street's & is encoded";
    EXPECT_FALSE(query.contains(QLatin1Char('#')));
    // Postcode and town are both needed; with either one empty there is no map address.
    EXPECT_FALSE(modPartner::Kartenadresse(QStringLiteral("x"), QStringLiteral("10115"), QString(), QStringLiteral("a")));
    EXPECT_FALSE(modPartner::Kartenadresse(QStringLiteral("x"), QString(), QStringLiteral("Berlin"), QStringLiteral("a")));
}

TEST(PartnerRules, HeaderLineKeepsItsSeparators)
{
    // The empty second part still leaves its blank, which is why two blanks stand before the first
    // semicolon.
    EXPECT_EQ(modPartner::Kopfzeile(QStringLiteral("Muster"), {}, QStringLiteral("Weg 1"), QStringLiteral("PLZ:"),
                  QStringLiteral("10115"), QStringLiteral("Berlin")),
        QStringLiteral("Muster  ; Weg 1 ; PLZ: 10115 - Berlin"));
}

namespace {

// Adds price-list helpers to the partner fixture, for the tests that need a database.
class PartnerRulesDb : public test::PartnerTest {
protected:
    // Inserts the head of a list for client 1. It assigns the list to nobody.
    void preisliste(qint32 id, bool natural)
    {
        exec(QStringLiteral("INSERT INTO Preislistenkopf (Mandant, PreislisteID, Preisliste, NaturalJN) VALUES (1, ?, ?, ?)"),
            { id, QStringLiteral("Liste %1").arg(id), natural ? 1 : 0 });
    }
    // Returns the lists of customer 7 in the order the routine delivers them and checks their
    // numbering on the way. The id is appended before the comparison, so the first row must carry
    // priority 1, the second 2 and so on; a gap fails here for every caller.
    QList<qint32> reihenfolge(bool natural)
    {
        QList<qint32> ids;
        for (const db::Row r : modKundenpreislisten::Zugeordnet(db(), 1, 7, natural)) {
            ids.append(qint32(r.integer(QStringLiteral("PreislisteID"))));
            EXPECT_EQ(r.integer(QStringLiteral("Prioritaet")), ids.size());
        }
        return ids;
    }
};

} // namespace

TEST_F(PartnerRulesDb, PriceListsStayNumberedOneToNInTheirOrder)
{
    kunde(1, 7, "Kunde");
    for (int id : { 11, 12, 13 })
        preisliste(id, false);
    preisliste(20, true);
    {
        db::UnitOfWork unit(db());
        // Assigned in an order other than that of their ids, so that a result sorted by id would
        // be noticed.
        for (int id : { 12, 11, 13, 20 })
            modKundenpreislisten::Zuordnen(unit, 1, 7, id, QStringLiteral("t"));
        EXPECT_EQ(modKundenpreislisten::Zuordnen(unit, 1, 7, 11, QStringLiteral("t")), 2) << "assigned again: keeps its place";
        unit.commit();
    }
    EXPECT_EQ(reihenfolge(false), (QList<qint32> { 12, 11, 13 }));
    EXPECT_EQ(reihenfolge(true), (QList<qint32> { 20 })) << "the natural-discount lists count apart";
    {
        db::UnitOfWork unit(db());
        // Takes out the middle list. The check below then expects 13 to have moved from priority 3
        // to 2.
        EXPECT_TRUE(modKundenpreislisten::Entfernen(unit, 1, 7, 11));
        unit.commit();
    }
    EXPECT_EQ(reihenfolge(false), (QList<qint32> { 12, 13 }));
    // through the procedures as other callers use them
    db().call(QStringLiteral("zrp_KundenpreislisteZuordnen"),
        { { QStringLiteral("Mandant"), 1 }, { QStringLiteral("KundenID"), 7 }, { QStringLiteral("PreislisteID"), 11 },
            { QStringLiteral("Prioritaet"), 1 }, { QStringLiteral("Anwender"), QStringLiteral("x") } });
    // Priority 1 puts list 11 at the front, and the two lists already there move back to 2 and 3.
    EXPECT_EQ(reihenfolge(false), (QList<qint32> { 11, 12, 13 }));
}

// The lists a customer can be given, through the procedure the customer window calls: plain or
// natural-discount lists of the client company, locked ones left out.
TEST_F(PartnerRulesDb, AvailablePriceListsByKind)
{
    for (int id : { 11, 12 })
        preisliste(id, false);
    preisliste(20, true);
    exec(QStringLiteral("UPDATE Preislistenkopf SET SperreJN = 1 WHERE PreislisteID = 12"));
    exec(QStringLiteral("INSERT INTO Preislistenkopf (Mandant, PreislisteID, Preisliste, NaturalJN) VALUES (2, 30, 'x', 0)"));
    // Takes a QVariant so that the flag can be handed over both as a bool and as a number.
    const auto ids = [&](const QVariant& natural) {
        QList<qint64> found;
        for (const db::Row r : db().call(QStringLiteral("zrp_AllePreislistenAnzeigen"),
                 { { QStringLiteral("@bolNaturalJN"), natural }, { QStringLiteral("@Mandant"), 1 } })) {
            found.append(r.integer(QStringLiteral("PreislisteID")));
            EXPECT_FALSE(r.text(QStringLiteral("Preisliste")).isEmpty());
        }
        return found;
    };
    // Of the four lists, 12 is locked, 20 is a natural-discount list and 30 belongs to client 2,
    // which leaves 11.
    EXPECT_EQ(ids(false), QList<qint64> { 11 });
    EXPECT_EQ(ids(true), QList<qint64> { 20 });
    EXPECT_EQ(ids(1), QList<qint64> { 20 }) << "the flag as the database tool passes it";
}

TEST_F(PartnerRulesDb, ScaleAmountsAreExactDecimals)
{
    kunde(1, 7, "Kunde");
    exec(QStringLiteral("INSERT INTO Aussendienst (Mandant, AussendienstID, Name1) VALUES (1, 3, 'Vertreter')"));
    Decimal ab;
    // German notation: the point groups thousands and the comma starts the decimals. The expected
    // value below is written with a decimal point.
    ASSERT_EQ(modAussendienst::BetragLesen(QStringLiteral("1.234,56"), ab), modAussendienst::Eingabe::Gut);
    EXPECT_EQ(ab, Decimal::parseC(u"1234.56"));
    Decimal x;
    EXPECT_EQ(modAussendienst::BetragLesen(QStringLiteral("abc"), x), modAussendienst::Eingabe::KeineZahl);
    EXPECT_EQ(modAussendienst::BetragLesen(QStringLiteral("-1"), x), modAussendienst::Eingabe::Negativ);
    // A rate above 100 is not cut down to 100 but falls back to the default Decimal; exactly 100
    // is still accepted.
    EXPECT_EQ(modAussendienst::SatzBegrenzen(Decimal(101)), Decimal());
    EXPECT_EQ(modAussendienst::SatzBegrenzen(Decimal(100)), Decimal(100));

    {
        db::UnitOfWork unit(db());
        // The higher step goes in first, so the ascending order checked below cannot come from the
        // order of insertion.
        EXPECT_TRUE(modAussendienst::Hinzufuegen(unit, 1, 3, { 7, ab, Decimal(5), false }, QStringLiteral("t")));
        EXPECT_TRUE(modAussendienst::Hinzufuegen(unit, 1, 3, { 7, Decimal(100), Decimal(2), false }, QStringLiteral("t")));
        // Client, representative, customer and amount make up the key of a step. A different rate
        // or flag does not make it another step.
        EXPECT_FALSE(modAussendienst::Hinzufuegen(unit, 1, 3, { 7, ab, Decimal(9), true }, QStringLiteral("t")))
            << "one step per amount";
        unit.commit();
    }
    const db::RowSet rows = modAussendienst::Anzeigen(db(), 1, 3);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(Decimal::fromVariant(rows.row(0).value(QStringLiteral("AbUmsatz"))), Decimal(100)) << "ascending";
    // the highest step reached wins
    EXPECT_EQ(modAussendienst::Provision(db(), 1, 3, 7, Decimal(5000), Decimal(2000)), Decimal(100)); // 5 % of 2000
    // The step is picked by the second amount here: 500 reaches 100 but not 1234.56, so 2 %
    // applies. Picked by the 5000, it would have been 5 %.
    EXPECT_EQ(modAussendienst::Provision(db(), 1, 3, 7, Decimal(5000), Decimal(500)), Decimal(10)); // 2 % of 500
    // 50 lies below the lowest step of 100, so there is no commission at all.
    EXPECT_FALSE(modAussendienst::Provision(db(), 1, 3, 7, Decimal(50), Decimal(50)));
    {
        db::UnitOfWork unit(db());
        EXPECT_TRUE(modAussendienst::Entfernen(unit, 1, 3, 7, ab));
        unit.commit();
    }
    EXPECT_EQ(modAussendienst::Anzeigen(db(), 1, 3).size(), 1);
}

// An amount typed with more places than its column keeps is stored as the column rounds it, and
// the same typed amount finds that row again: in the routine and through the procedure another
// program calls. A deletion that finds no step is refused, not reported as done.
TEST_F(PartnerRulesDb, AScaleStepTypedWithThreePlacesIsStoredAtTheColumnsScaleAndDeletedByTheSameValue)
{
    kunde(1, 7, "Kunde");
    exec(QStringLiteral("INSERT INTO Aussendienst (Mandant, AussendienstID, Name1) VALUES (1, 3, 'Vertreter')"));
    Decimal ab;
    ASSERT_EQ(modAussendienst::BetragLesen(QStringLiteral("100,005"), ab), modAussendienst::Eingabe::Gut);
    {
        db::UnitOfWork unit(db());
        EXPECT_TRUE(modAussendienst::Hinzufuegen(unit, 1, 3, { 7, ab, Decimal(5), false }, QStringLiteral("t")));
        // A second step that must survive the deletions further down.
        EXPECT_TRUE(modAussendienst::Hinzufuegen(unit, 1, 3, { 7, Decimal(200), Decimal(6), false }, QStringLiteral("t")));
        unit.commit();
    }
    // Read as text so that the stored digits themselves are compared: 100.005 is rounded up to
    // 100.01. The limit of 150 keeps the step at 200 out of the result.
    EXPECT_EQ(
        db::values::text(db().scalar(QStringLiteral("SELECT CAST(AbUmsatz AS TEXT) FROM Aussendienststaffel WHERE "
                                                    "Mandant = 1 AND AussendienstID = 3 AND KundenID = 7 AND AbUmsatz < 150"))),
        QStringLiteral("100.01"));
    // Searched with the unrounded 100.005, although the row holds 100.01.
    EXPECT_TRUE(modAussendienst::StufeVorhanden(db(), 1, 3, 7, ab));
    const auto loeschen = [&](const QVariant& betrag) {
        db().call(QStringLiteral("zrp_AussendienstStaffelLoeschen"),
            { { QStringLiteral("@Mandant"), 1 }, { QStringLiteral("@AussendienstID"), 3 }, { QStringLiteral("@KundenID"), 7 },
                { QStringLiteral("@AbUmsatz"), betrag } });
    };
    loeschen(QStringLiteral("100.005"));
    EXPECT_FALSE(modAussendienst::StufeVorhanden(db(), 1, 3, 7, ab)) << "deleted by the value it was typed as";
    // The first amount was deleted just above; the second lies between the two steps and was never
    // stored.
    for (const QVariant& betrag : { QVariant(QStringLiteral("100.005")), QVariant(QStringLiteral("150")) }) {
        try {
            loeschen(betrag);
            // Reached only when the call returns without throwing, which would mean that a
            // deletion without effect went unnoticed.
            ADD_FAILURE() << "a deletion of no step reported as done";
        } catch (const db::Refusal& e) {
            EXPECT_EQ(e.meldung(), modAussendienst::kMeldungStufeFehlt);
        }
    }
    EXPECT_EQ(modAussendienst::Anzeigen(db(), 1, 3).size(), 1) << "the other step stays";
}

TEST_F(PartnerRulesDb, ArchivePasswordIsStoredEncryptedAndKeptWhenUntouched)
{
    // Stays in scope to the end of the test, because encrypting and decrypting both work through
    // this session.
    const test::PasswordKey key(session);
    const QVariant gespeichert = modPartner::PasswortSpeichern(session, QStringLiteral("geheim"), {});
    EXPECT_TRUE(services::modVerschluesseln::IstVerschluesselt(gespeichert));
    EXPECT_EQ(services::modVerschluesseln::Entschluesseln(session, gespeichert), QStringLiteral("geheim"));
    // The placeholder stands for an untouched field: the stored value comes back unchanged, and
    // the placeholder itself is never encrypted as a password.
    EXPECT_EQ(modPartner::PasswortSpeichern(session, modPartner::kPasswortPlatzhalter, gespeichert), gespeichert);
    // An emptied field removes the password, even though one was stored before.
    EXPECT_TRUE(modPartner::PasswortSpeichern(session, QString(), gespeichert).isNull());
    // One kept in the earlier scrambled form is written encrypted when the customer is saved.
    const QVariant alt = services::modVerschluesseln::Verwuerfeln(QStringLiteral("geheim"), QStringLiteral("Z"));
    // Here the untouched field does not return the stored value as it is: the old form is replaced
    // by an encrypted one that still holds the same password.
    const QVariant neu = modPartner::PasswortSpeichern(session, modPartner::kPasswortPlatzhalter, alt);
    EXPECT_TRUE(services::modVerschluesseln::IstVerschluesselt(neu));
    EXPECT_EQ(services::modVerschluesseln::Entschluesseln(session, neu), QStringLiteral("geheim"));
}
