/*
 * Builds IBANs from national bank data and checks finished ones. Input is first stripped of
 * whitespace and put in upper case, since the character test and the remainder calculation accept
 * only that form. Building pads both parts to their lengths, joins them and puts country and check
 * digits in front; checking runs the same remainder over the rearranged text. The country table
 * supplies the lengths for both directions.
 */
#include "services/modIBAN.h"

#include <QHash>

namespace tarvik::services::modIBAN {

namespace {

// Bank-code and account lengths by country; their sum is the country's BBAN length.
const QHash<QString, Laenderlaengen>& formats()
{
    // Built once, on the first call, and shared by later lookups. Keys are upper case, so a
    // country must pass through clean() before it is looked up.
    static const QHash<QString, Laenderlaengen> table {
        { QStringLiteral("AT"), { 5, 11 } },
        { QStringLiteral("BE"), { 3, 9 } },
        { QStringLiteral("BG"), { 8, 10 } },
        { QStringLiteral("CH"), { 5, 12 } },
        { QStringLiteral("CZ"), { 4, 16 } },
        { QStringLiteral("DE"), { 8, 10 } },
        { QStringLiteral("DK"), { 4, 10 } },
        { QStringLiteral("ES"), { 10, 10 } },
        { QStringLiteral("FI"), { 6, 8 } },
        { QStringLiteral("FR"), { 10, 13 } },
        { QStringLiteral("GB"), { 10, 8 } },
        { QStringLiteral("GR"), { 7, 16 } },
        { QStringLiteral("HR"), { 7, 10 } },
        { QStringLiteral("HU"), { 8, 16 } },
        { QStringLiteral("IE"), { 10, 8 } },
        { QStringLiteral("IT"), { 11, 12 } },
        { QStringLiteral("LI"), { 5, 12 } },
        { QStringLiteral("LU"), { 3, 13 } },
        { QStringLiteral("MC"), { 10, 13 } },
        { QStringLiteral("NL"), { 4, 10 } },
        { QStringLiteral("NO"), { 4, 7 } },
        { QStringLiteral("PL"), { 8, 16 } },
        { QStringLiteral("PT"), { 8, 13 } },
        { QStringLiteral("RO"), { 4, 16 } },
        { QStringLiteral("SE"), { 3, 17 } },
        { QStringLiteral("SI"), { 5, 10 } },
        { QStringLiteral("SK"), { 4, 16 } },
        { QStringLiteral("SM"), { 11, 12 } },
        { QStringLiteral("TR"), { 6, 16 } },
    };
    return table;
}

QString clean(const QString& text)
{
    QString s;
    s.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace())
            s.append(c.toUpper());
    return s;
}

// Compares against ASCII ranges, so umlauts and lower case letters are refused; callers run
// clean() first.
bool alphanumeric(const QString& s)
{
    for (const QChar c : s)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')))
            return false;
    return true;
}

// The remainder modulo 97 of the number that the text stands for, letters A to Z counting 10 to
// 35; computed digit by digit, so a BBAN of any length fits.
int mod97(const QString& s)
{
    int rest = 0;
    for (const QChar c : s) {
        if (c >= u'0' && c <= u'9') {
            // The remainder never exceeds 96, so the next step stays below 10000 and cannot
            // overflow an int.
            rest = (rest * 10 + (c.unicode() - u'0')) % 97;
        } else {
            // A letter stands for two decimal digits, hence the factor 100: remainder 5 followed
            // by "A" gives 510 % 97 = 25.
            const int value = c.unicode() - u'A' + 10;
            rest = (rest * 100 + value) % 97;
        }
    }
    return rest;
}

// Fills up with zeros on the left, so "12345" with length 8 becomes "00012345". A value that is
// too long throws instead of being cut, because a shortened number would name a different account.
QString padded(const QString& value, int length, const char* what, const QString& land)
{
    if (value.size() > length) {
        throw IbanError(
            QStringLiteral("%1 ist für %2 zu lang (höchstens %3 Stellen).").arg(QLatin1String(what), land).arg(length));
    }
    return value.rightJustified(length, u'0');
}

} // namespace

Laenderlaengen Laenderformat(const QString& land)
{
    // An unknown country yields a default Laenderlaengen with both lengths 0, which the callers
    // test for.
    return formats().value(clean(land));
}

QString Pruefziffern(const QString& land, const QString& bban)
{
    // The country and "00" as placeholder go behind the BBAN. The remainder lies between 0 and 96,
    // so the result lies between 2 and 98 and may need a leading zero: remainder 93 gives "05".
    const int rest = mod97(bban + land + QStringLiteral("00"));
    return QString::number(98 - rest).rightJustified(2, u'0');
}

QString IBANErmitteln(
    const QString& land, const QString& bankleitzahl, const QString& kontonummer, int laengeBankleitzahl, int laengeKontonummer)
{
    const QString country = clean(land);
    // The size is tested first so that at(0) and at(1) are valid. After alphanumeric(), a
    // character that is not a digit must be a letter.
    if (country.size() != 2 || !alphanumeric(country) || country.at(0).isDigit() || country.at(1).isDigit())
        throw IbanError(QStringLiteral("Das Land \"%1\" ist kein Ländercode aus zwei Buchstaben.").arg(land));
    const QString bank = clean(bankleitzahl);
    const QString account = clean(kontonummer);
    if (!alphanumeric(bank))
        throw IbanError(QStringLiteral("Die Bankleitzahl darf nur Buchstaben und Ziffern enthalten."));
    if (!alphanumeric(account))
        throw IbanError(QStringLiteral("Die Kontonummer darf nur Buchstaben und Ziffern enthalten."));
    const QString bban = padded(bank, laengeBankleitzahl, "Die Bankleitzahl", country)
        + padded(account, laengeKontonummer, "Die Kontonummer", country);
    return country + Pruefziffern(country, bban) + bban;
}

QString IBANErmitteln(const QString& land, const QString& bankleitzahl, const QString& kontonummer)
{
    const Laenderlaengen f = Laenderformat(land);
    if (f.bankleitzahl == 0)
        throw IbanError(QStringLiteral("Für das Land \"%1\" ist das Format der IBAN nicht bekannt.").arg(land));
    return IBANErmitteln(land, bankleitzahl, kontonummer, f.bankleitzahl, f.kontonummer);
}

bool IBANPruefen(const QString& iban)
{
    const QString s = clean(iban);
    // The length test comes first because the at() calls after it need at least four characters.
    if (s.size() < 5 || s.size() > 34 || !alphanumeric(s) || s.at(0).isDigit() || s.at(1).isDigit() || !s.at(2).isDigit()
        || !s.at(3).isDigit())
        return false;
    const Laenderlaengen f = Laenderformat(s.left(2));
    // A country outside the table skips this test and is judged by its check digits alone. For DE
    // the total is 4 + 8 + 10 = 22.
    if (f.bankleitzahl != 0 && s.size() != 4 + f.bankleitzahl + f.kontonummer)
        return false;
    // The check digits were made as 98 minus the remainder, so putting them in place of "00"
    // brings the total to 98, which leaves 1 modulo 97.
    return mod97(s.mid(4) + s.left(4)) == 1;
}

} // namespace tarvik::services::modIBAN
