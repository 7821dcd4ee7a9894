/*
 * Turns the texts of partner fields into values that can be stored or opened: keys, mail, web and
 * map addresses, German IBANs, the archive password and the debtor numbers of a row. The parsers
 * trim their input, test it against patterns or plain conditions, and return an empty optional
 * instead of a partial result, so a caller must test it before use. Nothing is kept between calls
 * except compiled patterns. Kartendienst yields a bare host name, the form Kartenadresse needs for
 * its host.
 */
#include "partners/common/modPartner.h"

#include "core/Session.h"
#include "db/TableCursor.h"
#include "services/modVerschluesseln.h"

#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <QUrlQuery>
#include <limits>

namespace tarvik::partners::modPartner {

std::optional<qint32> SchluesselLesen(const QString& text)
{
    const QString t = text.trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
    if (!digits.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    // Ten digits can reach 9,999,999,999, so the number is read in 64 bits and then compared with
    // the 32-bit limit: "2147483648" passes the pattern and is refused here.
    const qint64 n = t.toLongLong(&ok);
    if (!ok || n < 1 || n > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(n);
}

QString Kopfzeile(const QString& name1, const QString& zusatz, const QString& strasse, const QString& plzBeschriftung,
    const QString& plz, const QString& ort)
{
    return name1 + QLatin1Char(' ') + zusatz + QStringLiteral(" ; ") + strasse + QStringLiteral(" ; ") + plzBeschriftung
        + QLatin1Char(' ') + plz + QStringLiteral(" - ") + ort;
}

std::optional<QUrl> MailAdresse(const QString& text)
{
    const QString t = text.trimmed();
    if (t.size() < 2 || !t.contains(QLatin1Char('@')))
        return std::nullopt;
    static const QRegularExpression forbidden(QStringLiteral("[?&,;\\s<>\"]"));
    if (forbidden.match(t).hasMatch() || t.count(QLatin1Char('@')) != 1)
        return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // DecodedMode takes the text literally, so a typed "%" is encoded as a character of its own
    // and does not start an escape sequence.
    url.setPath(t, QUrl::DecodedMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

std::optional<QUrl> WebAdresse(const QString& text)
{
    QString t = text.trimmed();
    if (t.size() < 2 || t.contains(QRegularExpression(QStringLiteral("\\s"))))
        return std::nullopt;
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    if (!scheme.match(t).hasMatch())
        t = QStringLiteral("http://") + t;
    const QUrl url(t, QUrl::StrictMode);
    const QString s = url.scheme().toLower();
    if (!url.isValid() || (s != QLatin1String("http") && s != QLatin1String("https")) || url.host().isEmpty())
        return std::nullopt;
    return url;
}

std::optional<QUrl> Kartenadresse(const QString& host, const QString& plz, const QString& ort, const QString& strasse)
{
    if (ort.trimmed().isEmpty() || plz.trimmed().isEmpty())
        return std::nullopt;
    const QString adresse = strasse.trimmed().isEmpty()
        ? ort.trimmed()
        : plz.trimmed() + QLatin1Char(' ') + ort.trimmed() + QStringLiteral(", ") + strasse.trimmed();
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host);
    url.setPath(QStringLiteral("/maps"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("f"), QStringLiteral("d"));
    query.addQueryItem(QStringLiteral("source"), QStringLiteral("s_d"));
    // Every character that could end the value or start another item is encoded.
    QString wert = QString::fromLatin1(QUrl::toPercentEncoding(adresse));
    query.addQueryItem(QStringLiteral("saddr"), wert);
    url.setQuery(query.toString(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

QString Kartendienst(const Session& session)
{
    const QString standard = QStringLiteral("www.google.de");
    const QString datei = QDir(session.strProgrammPfad).filePath(QStringLiteral("Initialisierung/Tarvik.ini"));
    if (!QFileInfo::exists(datei))
        return standard;
    QSettings ini(datei, QSettings::IniFormat);
    const QString host = ini.value(QStringLiteral("Internet/Kartendienst")).toString().trimmed();
    // The name must begin and end with a letter or digit, so an empty setting and one with a
    // slash, a colon or a blank inside lead to the default host.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$"));
    return plain.match(host).hasMatch() ? host : standard;
}

std::optional<QString> DeutscheIBAN(const QString& land, const QString& bankleitzahl, const QString& konto)
{
    static const QRegularExpression blz(QStringLiteral("^[0-9]{1,8}$"));
    static const QRegularExpression kto(QStringLiteral("^[0-9]{1,10}$"));
    const QString b = bankleitzahl.trimmed();
    const QString k = konto.trimmed();
    if (land.trimmed().toUpper() != QLatin1String("DE") || !blz.match(b).hasMatch() || !kto.match(k).hasMatch())
        return std::nullopt;
    const QString bban = b.rightJustified(8, QLatin1Char('0')) + k.rightJustified(10, QLatin1Char('0'));
    // ISO 7064 MOD 97-10 over the BBAN, the country code as digits (D 13, E 14) and "00".
    const QString zahl = bban + QStringLiteral("131400");
    // The number has 24 digits, too many for a 64-bit integer, so the remainder is carried digit
    // by digit and stays below 97. Bank code 1 and account 1 give the BBAN 000000010000000001,
    // remainder 54 and check digits 98 - 54 = 44. A result below 10 is padded to two digits.
    int rest = 0;
    for (const QChar c : zahl)
        rest = (rest * 10 + c.digitValue()) % 97;
    const int pruef = 98 - rest;
    return QStringLiteral("DE") + QString::number(pruef).rightJustified(2, QLatin1Char('0')) + bban;
}

QVariant PasswortSpeichern(const Session& session, const QString& eingabe, const QVariant& gespeichert)
{
    namespace v = services::modVerschluesseln;
    if (eingabe == kPasswortPlatzhalter) {
        // A password kept in the earlier scrambled form is written encrypted now.
        if (gespeichert.isNull() || gespeichert.toString().isEmpty() || v::IstVerschluesselt(gespeichert))
            return gespeichert;
        return v::Verschluesseln(session, v::Entschluesseln(session, gespeichert));
    }
    if (eingabe.isEmpty())
        return QVariant();
    return v::Verschluesseln(session, eingabe);
}

void DebitorenSetzen(db::TableCursor& row, const QString& schluesselSpalte, const QString& vorgeschlagen, bool neu)
{
    // The key is read from the row itself, so it must be set before this call. If the box proposed
    // 120 and the save drew 121, a new row's "120" becomes 121, while in an existing row "120"
    // stays as an entry of its own.
    const QString schluessel = row.value(schluesselSpalte).toString();
    for (const QString& spalte : { QStringLiteral("DebitorFibu"), QStringLiteral("Rechnungsdebitor") }) {
        const QString eintrag = row.value(spalte).toString().trimmed();
        if (eintrag.isEmpty() || (neu && eintrag == vorgeschlagen.trimmed()))
            row.setValue(spalte, schluessel);
    }
}

} // namespace tarvik::partners::modPartner
