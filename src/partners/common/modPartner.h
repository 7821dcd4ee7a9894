#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>
#include <optional>

namespace tarvik {
class Session;
}
namespace tarvik::db {
class TableCursor;
}

namespace tarvik::partners::modPartner {

// The rules the partner windows share, without widgets.

// A typed partner key (customer, prospect, supplier): a positive whole number that fits the key
// columns (1 to 2,147,483,647), blanks around it allowed. Nothing for anything else ("A1", "0",
// "-3", "1,5"); the window then shows message 15 and writes nothing.
std::optional<qint32> SchluesselLesen(const QString& text);

// The one-line summary of a partner on the header labels of the tabs: name, " ", name addition,
// " ; ", street, " ; ", the postcode label's caption, " ", postcode, " - ", town. Empty parts keep
// their separators.
QString Kopfzeile(const QString& name1, const QString& zusatz, const QString& strasse, const QString& plzBeschriftung,
    const QString& plz, const QString& ort);

// The address of the mail program for an e-mail field: "mailto:" and one address, percent-encoded.
// Nothing (message 112) for a text of one character, without "@", or with a character that
// would add recipients or headers ("?", "&", ",", ";", a line break, a blank).
std::optional<QUrl> MailAdresse(const QString& text);
// The web address of a web field: only http and https addresses with a host; a text without a
// scheme ("www.example.de") is taken as http. Nothing (message 113) for anything else, in
// particular "file:", "javascript:" and the like.
std::optional<QUrl> WebAdresse(const QString& text);
// The route planner's address on the map host: https://<host>/maps with the query
// "f=d&source=s_d&saddr=" and the address "postcode town, street" (the town alone without a
// street), encoded as a query value. Nothing when the town or the postcode is empty.
std::optional<QUrl> Kartenadresse(const QString& host, const QString& plz, const QString& ort, const QString& strasse);
// The map host: the setting "Kartendienst" in the section "Internet" of
// Initialisierung/Tarvik.ini beside the program, else "www.google.de". Only a plain host name
// ("maps.example.org", letters, digits, dots and dashes) is taken.
QString Kartendienst(const Session& session);

// The German IBAN of a bank code of 1 to 8 digits and an account of 1 to 10 digits, both padded
// on the left with "0". Nothing for any other input (letters, more digits, a country other than
// "DE"): the window then shows its warning and empties the IBAN.
std::optional<QString> DeutscheIBAN(const QString& land, const QString& bankleitzahl, const QString& konto);

// The debtor numbers of a customer or prospect (DebitorFibu, Rechnungsdebitor) in the row the
// save writes, inside its unit of work once the key is set: an entry of its own stays; an empty
// one becomes the row's key, and in a new row so does the number the key box proposed (the box
// copies its text into the debtor boxes, while the save may draw another number when another
// workstation took that one meanwhile).
void DebitorenSetzen(db::TableCursor& row, const QString& schluesselSpalte, const QString& vorgeschlagen, bool neu);

// The archive password of a customer (PWDDokumente) as the save writes it: a field left as it
// was shown keeps the stored password (one in the earlier scrambled form is written encrypted);
// an emptied field stores Null; a new entry is stored encrypted with the installation's key
// (modVerschluesseln; SchluesselFehler without it).
inline const QString kPasswortPlatzhalter = QStringLiteral("********");
QVariant PasswortSpeichern(const Session& session, const QString& eingabe, const QVariant& gespeichert);

} // namespace tarvik::partners::modPartner
