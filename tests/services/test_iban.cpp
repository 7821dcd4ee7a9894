/*
 * Checks how an IBAN is built from country, bank code and account number, and how a finished one
 * is validated. The builder strips spaces, fills a short account number with leading zeros and
 * puts the country code and two check digits in front; the validator must accept each published
 * result. Unusable input ends differently on the two paths: the builder throws IbanError, the
 * validator returns false.
 */
#include "services/modIBAN.h"

#include <gtest/gtest.h>

using namespace tarvik::services;
using namespace tarvik::services::modIBAN;

// Published example IBANs of several countries, with the bank code and account number that
// the bank-details window holds for them.
TEST(Iban, ComputedPerCountryFromBankCodeAndAccount)
{
    // The DE, AT and NL rows need padding: the Austrian account 234573201 has 9 digits and becomes
    // 00234573201 to fill 11 places.
    const struct {
        QString land, bank, konto, iban;
    } cases[] = {
        { "DE", "37040044", "532013000", "DE89370400440532013000" },
        { "GB", "NWBK601613", "31926819", "GB29NWBK60161331926819" },
        { "FR", "2004101005", "0500013M02606", "FR1420041010050500013M02606" },
        { "AT", "19043", "234573201", "AT611904300234573201" },
        { "CH", "00762", "011623852957", "CH9300762011623852957" },
        { "NL", "ABNA", "417164300", "NL91ABNA0417164300" },
        { "BE", "539", "007547034", "BE68539007547034" },
        { "IT", "X0542811101", "000000123456", "IT60X0542811101000000123456" },
        { "ES", "2100041845", "0200051332", "ES9121000418450200051332" },
        { "LU", "001", "9400644750000", "LU280019400644750000" },
        { "PL", "10901014", "0000071219812874", "PL61109010140000071219812874" },
        { "DK", "0040", "0440116243", "DK5000400440116243" },
        { "NO", "8601", "1117947", "NO9386011117947" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IBANErmitteln(c.land, c.bank, c.konto), c.iban) << c.land.toStdString();
        EXPECT_TRUE(IBANPruefen(c.iban)) << c.iban.toStdString();
    }
}

TEST(Iban, InputIsCleanedAndPaddedAndTheCheckIsStrict)
{
    EXPECT_EQ(IBANErmitteln("de", " 3704 0044 ", "0532 0130 00"), "DE89370400440532013000");
    // The widths 8 and 10 are those of the German bank code and account, so passing them gives the
    // same IBAN as leaving them out.
    EXPECT_EQ(IBANErmitteln("DE", "37040044", "532013000", 8, 10), "DE89370400440532013000");
    // Takes bank code and padded account already joined, here 8 + 10 digits, and returns only the
    // two check digits.
    EXPECT_EQ(Pruefziffern("DE", "370400440532013000"), "89");
    // A small remainder gives check digits with a leading zero.
    const QString low = IBANErmitteln("DE", "10000000", "1");
    EXPECT_TRUE(IBANPruefen(low)) << low.toStdString();

    // Spaces between groups are accepted, while the hyphens further down are not.
    EXPECT_TRUE(IBANPruefen("GB29 NWBK 6016 1331 9268 19"));
    EXPECT_FALSE(IBANPruefen("GB28NWBK60161331926819")) << "wrong check digits";
    EXPECT_FALSE(IBANPruefen("DE8937040044053201300")) << "one digit short for Germany";
    EXPECT_FALSE(IBANPruefen("DE89-3704-0044-0532-0130-00"));
    EXPECT_FALSE(IBANPruefen(""));
}

TEST(Iban, BadInputGetsAClearRefusal)
{
    const struct {
        QString land, bank, konto;
    } cases[] = {
        { "DE", "370400441", "532013000" }, // bank code too long for Germany
        { "DE", "37040044", "05320130001" }, // account too long
        { "DE", "3704-0044", "532013000" }, // not a letter or digit
        { "XX", "1", "2" }, // unknown country
        { "D", "37040044", "532013000" }, // no country code
    };
    for (const auto& c : cases)
        EXPECT_THROW(IBANErmitteln(c.land, c.bank, c.konto), IbanError) << c.land.toStdString() << ' ' << c.bank.toStdString();
    // EXPECT_THROW would not show the message, so the exception is caught here. The account has 12
    // digits where Austria allows 11, and "11" occurs in neither input, so it cannot come from
    // echoing them.
    try {
        IBANErmitteln("AT", "19043", "123456789012");
        FAIL();
    } catch (const IbanError& e) {
        EXPECT_TRUE(e.description().contains("AT")) << e.description().toStdString();
        EXPECT_TRUE(e.description().contains("11")) << e.description().toStdString();
    }
}
