#pragma once

#include <QString>
#include <stdexcept>

namespace tarvik::services {

// Input from which no IBAN can be made (unknown country, too long or invalid bank code or
// account number). The description says what is wrong, for the box the window shows.
class IbanError : public std::invalid_argument {
public:
    explicit IbanError(const QString& description)
        : std::invalid_argument(description.toStdString())
        , m_description(description)
    {
    }
    const QString& description() const { return m_description; }

private:
    QString m_description;
};

// The IBAN helper (modIBAN), after ISO 13616 with the ISO 7064 MOD 97-10 check digits.
//
// The national account number (BBAN) is the bank code followed by the account number, each
// padded on the left with "0" to the length its country prescribes: DE 8 + 10, AT 5 + 11,
// CH 5 + 12, FR 10 + 13 (bank and branch; account and key), IT 11 + 12 (CIN, ABI and CAB;
// account), ES 10 + 10 (bank, branch and check digits; account), GB 10 + 8 (bank letters and
// sort code; account), NL 4 + 10, BE 3 + 9, and the other countries of the table in the source.
namespace modIBAN {

// The IBAN without blanks. Blanks in the inputs are ignored, letters may be lower case.
// Throws IbanError for a country without a known length, a part longer than its country
// allows, or characters other than letters and digits.
QString IBANErmitteln(const QString& land, const QString& bankleitzahl, const QString& kontonummer);
// The same with the lengths given by the caller, for a country outside the table.
QString IBANErmitteln(
    const QString& land, const QString& bankleitzahl, const QString& kontonummer, int laengeBankleitzahl, int laengeKontonummer);

// True when the text (blanks allowed) is an IBAN with correct check digits and, for a country
// of the table, the country's length.
bool IBANPruefen(const QString& iban);

struct Laenderlaengen {
    int bankleitzahl = 0;
    int kontonummer = 0;
};
// The lengths of a country's bank code and account number; both 0 for an unknown country.
Laenderlaengen Laenderformat(const QString& land);

// The check digits (two characters) of a country and its BBAN.
QString Pruefziffern(const QString& land, const QString& bban);

} // namespace modIBAN
} // namespace tarvik::services
