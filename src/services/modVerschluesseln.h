#pragma once

#include <QString>
#include <QVariant>
#include <stdexcept>

namespace tarvik {
class Session;
}

namespace tarvik::services {

// Secrets the program must read back: the mail account's password (Mail.ini), the PDF owner
// and user passwords of the report settings and a customer's document password.
//
// They are encrypted with libsodium's crypto_secretbox (XSalsa20-Poly1305: a random nonce per
// value, and a tag that detects a wrong key or a changed value) under the installation's key.
// The key is 32 random bytes in the file Initialisierung/Tarvik.key beside the executable, the
// folder of the start-up files that every workstation shares, readable and writable for its
// owner only; it is kept neither in the database nor in the files whose secrets it protects.
// `tabrix create` and the program's first start make it when it is missing.
//
// The stored form is "sbx1:" followed by the nonce and the encrypted text in Base64. A value
// without that prefix is the earlier scrambled form (exclusive or with a key of one letter,
// below); it still reads, and the next save writes the encrypted form.
namespace modVerschluesseln {

inline const QString kPraefix = QStringLiteral("sbx1:");

// A secret that cannot be encrypted or read back: the key file is missing, unreadable or not a
// key, or the stored value was made with another key or was changed. The text says which and
// names the file; it holds no secret.
class SchluesselFehler : public std::runtime_error {
public:
    explicit SchluesselFehler(const QString& text)
        : std::runtime_error(text.toStdString())
        , m_text(text)
    {
    }
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// Where the installation's key is kept: <program folder>/Initialisierung/Tarvik.key (the
// folder found without regard to case, as the start-up files are).
QString SchluesselDatei(const QString& programmPfad);
QString SchluesselDatei(const Session& session);

// Makes the key file when there is none: 32 random bytes, created with the permissions of its
// owner only (never replacing a file another workstation made meanwhile). Returns false with
// the reason in `fehler` when it cannot be made. An existing file is left as it is.
bool SchluesselAnlegen(const QString& programmPfad, QString* fehler = nullptr);

// Encrypts a secret for storing; an empty text stays empty (no secret). Throws SchluesselFehler.
QString Verschluesseln(const Session& session, const QString& klartext);
// The secret of a stored value, encrypted or in the earlier scrambled form; Null and "" give "".
// Throws SchluesselFehler for an encrypted value whose key is missing or does not fit: never an
// empty or wrong secret in its place.
QString Entschluesseln(const Session& session, const QVariant& gespeichert);
// True when the value is in the encrypted form.
bool IstVerschluesselt(const QVariant& gespeichert);

// The earlier scrambler, kept to read values stored with it: each character is combined with
// the key character at its position (the key repeated to the text's length) by exclusive or,
// except that a character equal to its key character stays as it is. The same call scrambles
// and unscrambles. A Null text gives "". Throws std::invalid_argument for an empty key and a
// non-empty text.
QString Verwuerfeln(const QVariant& text, const QString& schluessel);
// Its key: the value "Schluessel" of the section "Verschluesselung" in
// Initialisierung/Tarvik.ini (characters U+0001 to U+007F only), else "Z".
inline const QString kStandardSchluessel = QStringLiteral("Z");
QString AlterSchluessel(const Session& session);

} // namespace modVerschluesseln
} // namespace tarvik::services
