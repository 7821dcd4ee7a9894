#pragma once

#include <QString>
#include <QVariant>

namespace tarvik {
class Session;
}

namespace tarvik::services {

// The scrambler of stored passwords (modVerschluesseln): PDF passwords of the report settings,
// passwords of documents in the document store and of a customer's documents.
//
// The key is an installation setting, so that every workstation unscrambles what another one
// stored: the value "Schluessel" of the section "Verschluesselung" in the file
// Initialisierung/Tarvik.ini beside the executable (strProgrammPfad); without that file or
// value the key is "Z". Only the characters U+0001 to U+007F are used from a configured key;
// a key without any of them is replaced by the default.
namespace modVerschluesseln {

inline const QString kStandardSchluessel = QStringLiteral("Z");

// The key of this installation.
QString Schluessel(const Session& session);
// Where the key is kept.
QString SchluesselDatei(const Session& session);

// Scrambles or unscrambles (the same call does both): each character is combined with the key
// character at its position (the key repeated to the text's length) by exclusive or, except
// that a character equal to its key character stays as it is, so no character 0 arises.
// A Null text gives "". Throws std::invalid_argument for an empty key and a non-empty text.
QString Verschluesseln(const QVariant& text, const QString& schluessel);
// The same with the installation's key.
QString Verschluesseln(const Session& session, const QVariant& text);

} // namespace modVerschluesseln
} // namespace tarvik::services
