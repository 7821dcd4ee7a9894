/*
 * Keeps stored secrets readable only with a key file in the program's start-up folder, and still
 * reads values in the older scrambled form. SchluesselAnlegen makes the file once. Verschluesseln
 * and Entschluesseln start libsodium, find the file through SchluesselDatei and load it with
 * schluesselLesen on each call. Entschluesseln chooses its path by the prefix of the value: with
 * it the value is decrypted, without it Verwuerfeln undoes the scrambling with the key from
 * AlterSchluessel. Failures on the encrypted path are thrown as SchluesselFehler, whereas
 * SchluesselAnlegen returns false with a text.
 */
#include "services/modVerschluesseln.h"

#include "core/Session.h"
#include "core/StartupFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <sodium.h>

namespace tarvik::services::modVerschluesseln {

namespace {

// In libsodium these are 32, 24 and 16 bytes. A stored value decodes to the nonce, then the tag,
// then the encrypted text, so 40 bytes is the shortest that can be valid. Changing one of them
// makes values already stored unreadable.
constexpr qsizetype kSchluesselLaenge = crypto_secretbox_KEYBYTES;
constexpr qsizetype kNonceLaenge = crypto_secretbox_NONCEBYTES;
constexpr qsizetype kTagLaenge = crypto_secretbox_MACBYTES;

void natriumStarten()
{
    // sodium_init gives 0 on the first start, 1 when already started and -1 on failure. The static
    // runs it once per process, so a failed start is remembered and later calls throw too.
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw SchluesselFehler(QStringLiteral("Die Verschlüsselung (libsodium) kann nicht gestartet werden."));
}

QString initOrdner(const QString& programmPfad)
{
    return StartupFiles::findNoCase(programmPfad, QStringLiteral("Initialisierung"));
}

// The key, read afresh each time, so that a key file replaced or removed is noticed at once.
QByteArray schluesselLesen(const QString& datei)
{
    QFile f(datei);
    if (!f.exists())
        throw SchluesselFehler(QStringLiteral("Der Schlüssel für gespeicherte Kennwörter fehlt: %1. Ohne ihn können "
                                              "gespeicherte Kennwörter weder gelesen noch gespeichert werden; bitte "
                                              "stellen Sie die Datei aus der Datensicherung wieder her.")
                                   .arg(QDir::toNativeSeparators(datei)));
    // A key that others may read (or change) protects nothing: it is refused until it is its
    // owner's alone again, as it was made.
    constexpr QFileDevice::Permissions kAndere = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (f.permissions() & kAndere)
        throw SchluesselFehler(QStringLiteral("Der Schlüssel für gespeicherte Kennwörter %1 ist auch für andere Benutzer "
                                              "lesbar und wird darum nicht verwendet. Bitte geben Sie die Datei nur ihrem "
                                              "Eigentümer zum Lesen und Schreiben frei (Dateirechte 0600).")
                                   .arg(QDir::toNativeSeparators(datei)));
    if (!f.open(QIODevice::ReadOnly))
        throw SchluesselFehler(QStringLiteral("Der Schlüssel für gespeicherte Kennwörter kann nicht gelesen werden: %1.")
                                   .arg(QDir::toNativeSeparators(datei)));
    // One byte more than the key is asked for, so that a file that is too long shows: 33 bytes or
    // more read as 33 and are refused, just as 31 are.
    const QByteArray key = f.read(kSchluesselLaenge + 1);
    if (key.size() != kSchluesselLaenge)
        throw SchluesselFehler(
            QStringLiteral("Die Datei %1 ist kein Schlüssel für gespeicherte Kennwörter.").arg(QDir::toNativeSeparators(datei)));
    return key;
}

} // namespace

QString SchluesselDatei(const QString& programmPfad)
{
    return QDir(initOrdner(programmPfad)).filePath(QStringLiteral("Tarvik.key"));
}

QString SchluesselDatei(const Session& session)
{
    return SchluesselDatei(session.strProgrammPfad);
}

bool SchluesselAnlegen(const QString& programmPfad, QString* fehler)
{
    const QString datei = SchluesselDatei(programmPfad);
    // An existing file ends the call before anything is generated, because a new key would make
    // the values encrypted under the old one unreadable.
    if (QFileInfo::exists(datei))
        return true;
    const auto scheitern = [&](const QString& text) {
        if (fehler)
            *fehler = text;
        return false;
    };
    try {
        natriumStarten();
    } catch (const SchluesselFehler& e) {
        return scheitern(e.text());
    }
    if (!QDir().mkpath(QFileInfo(datei).absolutePath()))
        return scheitern(QStringLiteral("Der Ordner %1 kann nicht angelegt werden.")
                             .arg(QDir::toNativeSeparators(QFileInfo(datei).absolutePath())));
    QByteArray key(kSchluesselLaenge, '\0');
    randombytes_buf(key.data(), size_t(key.size()));
    // Created with the owner's permissions only, and never over a file made meanwhile.
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        sodium_memzero(key.data(), size_t(key.size()));
        if (QFileInfo::exists(datei))
            return true; // another workstation made it first
        return scheitern(QStringLiteral("Der Schlüssel %1 kann nicht angelegt werden: %2")
                             .arg(QDir::toNativeSeparators(datei), f.errorString()));
    }
    // The flush belongs to the test: write may only fill the file's buffer, and a full disk can
    // show up first when the buffer is written out.
    const bool geschrieben = f.write(key) == key.size() && f.flush();
    sodium_memzero(key.data(), size_t(key.size()));
    f.close();
    if (!geschrieben) {
        // A partly written file must go, since the next call would find it, report success and
        // leave schluesselLesen to refuse it for its length.
        QFile::remove(datei);
        return scheitern(QStringLiteral("Der Schlüssel %1 kann nicht geschrieben werden.").arg(QDir::toNativeSeparators(datei)));
    }
    return true;
}

// Looks at the prefix alone; whether the value can be decrypted shows only in Entschluesseln.
bool IstVerschluesselt(const QVariant& gespeichert)
{
    return !gespeichert.isNull() && gespeichert.toString().startsWith(kPraefix);
}

QString Verschluesseln(const Session& session, const QString& klartext)
{
    if (klartext.isEmpty())
        return klartext; // "" stays "", Null stays Null
    natriumStarten();
    QByteArray key = schluesselLesen(SchluesselDatei(session));
    QByteArray text = klartext.toUtf8();
    // Room for nonce, tag and text: "abc" needs 24 + 16 + 3 = 43 bytes, which become 60 characters
    // of Base64 behind the prefix.
    QByteArray aus(kNonceLaenge + kTagLaenge + text.size(), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(aus.data());
    // A nonce must not repeat under the same key, so each call draws a new one. The same text
    // therefore encrypts differently every time, and stored values cannot be compared to see
    // whether two secrets are equal.
    randombytes_buf(nonce, size_t(kNonceLaenge));
    crypto_secretbox_easy(nonce + kNonceLaenge, reinterpret_cast<const unsigned char*>(text.constData()), quint64(text.size()),
        nonce, reinterpret_cast<const unsigned char*>(key.constData()));
    sodium_memzero(key.data(), size_t(key.size()));
    sodium_memzero(text.data(), size_t(text.size()));
    return kPraefix + QString::fromLatin1(aus.toBase64());
}

QString Entschluesseln(const Session& session, const QVariant& gespeichert)
{
    if (gespeichert.isNull())
        return QString();
    const QString wert = gespeichert.toString();
    if (wert.isEmpty())
        return QString();
    // The older form needs neither libsodium nor the key file, so such values still read when the
    // key file is missing.
    if (!wert.startsWith(kPraefix))
        return Verwuerfeln(wert, AlterSchluessel(session));
    natriumStarten();
    const QString datei = SchluesselDatei(session);
    const auto decoded
        = QByteArray::fromBase64Encoding(wert.mid(kPraefix.size()).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // The length test keeps the size of `klar` below from going negative. Exactly 40 bytes pass
    // and stand for an empty text.
    if (!decoded || decoded.decoded.size() < kNonceLaenge + kTagLaenge)
        throw SchluesselFehler(QStringLiteral("Ein gespeichertes Kennwort ist beschädigt und kann nicht gelesen werden."));
    QByteArray key = schluesselLesen(datei);
    const QByteArray& daten = decoded.decoded;
    const auto* nonce = reinterpret_cast<const unsigned char*>(daten.constData());
    QByteArray klar(daten.size() - kNonceLaenge - kTagLaenge, '\0');
    // The tag is checked before anything is decrypted; a result other than 0 means `klar` holds no
    // usable text.
    const int rc = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(klar.data()), nonce + kNonceLaenge,
        quint64(daten.size() - kNonceLaenge), nonce, reinterpret_cast<const unsigned char*>(key.constData()));
    sodium_memzero(key.data(), size_t(key.size()));
    if (rc != 0)
        throw SchluesselFehler(QStringLiteral("Ein gespeichertes Kennwort passt nicht zum Schlüssel %1: es wurde mit einem "
                                              "anderen Schlüssel gespeichert oder verändert. Bitte geben Sie es neu ein.")
                                   .arg(QDir::toNativeSeparators(datei)));
    const QString out = QString::fromUtf8(klar);
    sodium_memzero(klar.data(), size_t(klar.size()));
    return out;
}

QString AlterSchluessel(const Session& session)
{
    const QSettings settings(
        QDir(initOrdner(session.strProgrammPfad)).filePath(QStringLiteral("Tarvik.ini")), QSettings::IniFormat);
    const QString configured = settings.value(QStringLiteral("Verschluesselung/Schluessel")).toString();
    // Characters outside 1 to 127 could turn a character of the text into half of a surrogate
    // pair or into 0; they are left out of the key.
    QString key;
    for (const QChar c : configured)
        if (c.unicode() >= 1 && c.unicode() <= 0x7F)
            key.append(c);
    // The default applies when the entry is missing or empty, and also when the filter above
    // dropped all of its characters.
    return key.isEmpty() ? kStandardSchluessel : key;
}

QString Verwuerfeln(const QVariant& text, const QString& schluessel)
{
    if (text.isNull())
        return QString();
    const QString plain = text.toString();
    if (plain.isEmpty())
        return plain;
    if (schluessel.isEmpty())
        throw std::invalid_argument("The scrambling key is empty.");
    QString result = plain;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const char16_t c = result.at(i).unicode();
        const char16_t k = schluessel.at(i % schluessel.size()).unicode();
        // With the key "Z", "A" (0x41) becomes 0x1B, and 0x1B combined with 0x5A gives 0x41 again.
        // A "Z" would become 0, so it is left alone in both directions. The round trip holds for
        // text without U+0000.
        if (c != k)
            result[i] = QChar(char16_t(c ^ k));
    }
    return result;
}

} // namespace tarvik::services::modVerschluesseln
