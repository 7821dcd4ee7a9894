/*
 * Builds an e-mail to the support address and sends it over SMTP, and also makes the address of a
 * web search. Account data comes from an INI file in which the password is stored encrypted.
 * MailText turns a message into the complete mail as bytes, headers and base64 bodies included,
 * with Zippen packing the attachment in memory on request; Senden passes those bytes to libcurl,
 * which fetches them through the callback lesen. Building the mail throws on failure, while Senden
 * reports transfer problems in its result.
 */
#include "shell/tools/modEmail.h"

#include "core/Session.h"
#include "core/StartupFiles.h"
#include "services/modAPI.h"
#include "services/modVerschluesseln.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>
#include <QUuid>
#include <curl/curl.h>
#include <stdexcept>
#include <zip.h>

namespace tarvik::shell::modEmail {

namespace {

const QByteArray kCrlf = QByteArrayLiteral("\r\n");

[[noreturn]] void fehler(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

QString initDatei(const Session& s, const QString& name)
{
    const QString init = StartupFiles::findNoCase(s.strProgrammPfad, QStringLiteral("Initialisierung"));
    return StartupFiles::findNoCase(init, name);
}

// Printable ASCII from space to tilde; a tab or another control character fails, and an empty text
// passes.
bool nurAscii(const QString& t)
{
    for (const QChar c : t)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}

QString ohneZeilenumbruch(QString t)
{
    // CR LF is replaced first, so that it becomes one space and not two. Without this a line break
    // typed into a name or subject would start a new header line in the mail.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(u'\r', u' ');
    t.replace(u'\n', u' ');
    return t;
}

// Encoded words of at most 75 characters, split between characters.
QByteArray kodiert(const QString& text)
{
    QList<QByteArray> woerter;
    QByteArray stueck;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString zeichen(text.at(i));
        // A surrogate pair is taken as one character; split over two words, neither half would be
        // valid UTF-8.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            zeichen += text.at(++i);
        const QByteArray bytes = zeichen.toUtf8();
        // 45 bytes make 60 base64 characters, and with the 12 of "=?UTF-8?B?" and "?=" a word has
        // 72, within the 75 allowed. A character takes at most 4 bytes, so an empty piece is not
        // appended here.
        if (stueck.size() + bytes.size() > 45) {
            woerter.append(stueck);
            stueck.clear();
        }
        stueck += bytes;
    }
    if (!stueck.isEmpty() || woerter.isEmpty())
        woerter.append(stueck);
    QByteArray out;
    for (qsizetype i = 0; i < woerter.size(); ++i) {
        // A line break followed by a space continues the header; readers drop the space between
        // two encoded words, so the text joins up without a gap.
        if (i > 0)
            out += "\r\n ";
        out += "=?UTF-8?B?" + woerter.at(i).toBase64() + "?=";
    }
    return out;
}

QByteArray base64Zeilen(const QByteArray& daten)
{
    const QByteArray b64 = daten.toBase64();
    QByteArray out;
    // MIME allows 76 characters a line. 100 bytes make 136 characters, that is one line of 76 and
    // one of 60; the last line ends with CR LF too, which the part separators in MailText rely on.
    for (qsizetype i = 0; i < b64.size(); i += 76)
        out += b64.mid(i, 76) + kCrlf;
    return out;
}

// A file name for the Content-Disposition header: a plain ASCII name, and the full name in
// RFC 2231 form when it has other characters.
QByteArray dateinameParameter(const QString& name)
{
    QString einfach;
    // A quote or backslash would end or escape the quoted name. "Prüfung.pdf" becomes
    // "Pr_fung.pdf" here and follows in full as Pr%C3%BCfung.pdf, which newer mail programs
    // prefer.
    for (const QChar c : name)
        einfach += (c.unicode() >= 0x20 && c.unicode() < 0x7F && c != u'"' && c != u'\\') ? c : QChar(u'_');
    QByteArray out = "filename=\"" + einfach.toLatin1() + "\"";
    if (einfach != name)
        out += ";\r\n filename*=UTF-8''" + QUrl::toPercentEncoding(name);
    return out;
}

// The read position of one transfer. The bytes are borrowed and have to live until the transfer
// ends.
struct Leser {
    const QByteArray* daten;
    qsizetype pos = 0;
};

// libcurl calls this again and again for the next piece. It copies at most groesse * anzahl bytes
// and moves pos on; 0 tells libcurl that the mail is complete.
size_t lesen(char* ziel, size_t groesse, size_t anzahl, void* nutzer)
{
    auto* l = static_cast<Leser*>(nutzer);
    const qsizetype rest = l->daten->size() - l->pos;
    const qsizetype n = qMin<qsizetype>(rest, qsizetype(groesse * anzahl));
    if (n <= 0)
        return 0;
    memcpy(ziel, l->daten->constData() + l->pos, size_t(n));
    l->pos += n;
    return size_t(n);
}

} // namespace

bool Einstellungen::vollstaendig() const
{
    // The certificate file is optional and not asked for. The password is tested untrimmed, as
    // spaces may belong to it.
    return !server.trimmed().isEmpty() && !konto.trimmed().isEmpty() && !kennwort.isEmpty() && !support.trimmed().isEmpty()
        && port > 0 && port < 65536;
}

QString EinstellungsDatei(const Session& s)
{
    return initDatei(s, QStringLiteral("Mail.ini"));
}

Einstellungen EinstellungenLesen(const Session& s)
{
    Einstellungen e;
    const QString datei = EinstellungsDatei(s);
    if (!QFileInfo(datei).isFile())
        return e;
    const QSettings ini(datei, QSettings::IniFormat);
    e.server = ini.value(QStringLiteral("Mail/Server")).toString().trimmed();
    bool ok = false;
    const int port = ini.value(QStringLiteral("Mail/Port"), 587).toInt(&ok);
    // A missing port means 587, but one that is not a number becomes 0, which vollstaendig
    // rejects, so a typing error does not quietly turn into the default.
    e.port = ok ? port : 0;
    e.konto = ini.value(QStringLiteral("Mail/Konto")).toString().trimmed();
    const QString verschluesselt = ini.value(QStringLiteral("Mail/Kennwort")).toString();
    if (!verschluesselt.isEmpty())
        e.kennwort = services::modVerschluesseln::Entschluesseln(s, verschluesselt);
    e.support = ini.value(QStringLiteral("Mail/Support")).toString().trimmed();
    e.zertifikate = ini.value(QStringLiteral("Mail/Zertifikate")).toString().trimmed();
    return e;
}

void KennwortSpeichern(const Session& s, const QString& kennwort)
{
    const QString init = StartupFiles::findNoCase(s.strProgrammPfad, QStringLiteral("Initialisierung"));
    if (!QDir().mkpath(init))
        fehler(QStringLiteral("Der Ordner %1 kann nicht angelegt werden.").arg(QDir::toNativeSeparators(init)));
    // The file holds a secret: it is readable and writable for its owner only, from its first
    // byte on (made empty with these permissions before the password goes in) and also when an
    // older file was readable for others.
    const QString datei = EinstellungsDatei(s);
    constexpr QFileDevice::Permissions nurBesitzer = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!QFileInfo::exists(datei)) {
        QFile neu(datei);
        if (!neu.open(QIODevice::WriteOnly | QIODevice::NewOnly, nurBesitzer))
            fehler(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(QDir::toNativeSeparators(datei)));
    }
    // Comes before the password is written, for a file that was there already with wider
    // permissions.
    if (!QFile::setPermissions(datei, nurBesitzer))
        fehler(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(QDir::toNativeSeparators(datei)));
    QSettings ini(datei, QSettings::IniFormat);
    // Sets this one key; server, port and the other entries of the file stay.
    ini.setValue(QStringLiteral("Mail/Kennwort"), services::modVerschluesseln::Verschluesseln(s, kennwort));
    // Writes now and not at some later time, so that status can tell whether it worked. The
    // permissions are set once more afterwards, in case writing put a new file in the old one's
    // place.
    ini.sync();
    if (ini.status() != QSettings::NoError || !QFile::setPermissions(datei, nurBesitzer))
        fehler(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(QDir::toNativeSeparators(ini.fileName())));
}

bool AnhangGesperrt(const QString& pfad)
{
    static const char* gesperrt[] = { "exe", "vbs", "bat", "cmd", "doc", "docm", "docx", "xls", "xlsm", "xlsx" };
    // the file's own extension only: a folder on the way ("Documents") or a name without one
    // says nothing about the kind of file
    const QString endung = QFileInfo(pfad.trimmed()).suffix();
    if (endung.isEmpty())
        return false;
    // The list has no dots because suffix gives the part after the last one: "liste.pdf.XLS" is
    // compared as "XLS" and is blocked.
    for (const char* g : gesperrt)
        if (endung.compare(QLatin1String(g), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool GueltigeAdresse(const QString& adresse)
{
    static const QRegularExpression muster(
        QStringLiteral("^[^\\s@<>,;:\"()\\[\\]\\\\]+@[^\\s@<>,;:\"()\\[\\]\\\\]+\\.[^\\s@<>,;:\"()\\[\\]\\\\]+$"));
    return muster.match(adresse.trimmed()).hasMatch() && nurAscii(adresse.trimmed());
}

QString Informationsblock(const Session& s, const QString& email, const QDateTime& zeit)
{
    using namespace services::modUserComputerErmitteln;
    // The empty last entry makes the joined block end with a line break. The address is reduced to
    // one line so that it cannot add lines to the block.
    return QStringList { QStringLiteral("Folgende Informationen wurden gesammelt: "),
        QStringLiteral("Anwender  : ") + UserErmitteln(), QStringLiteral("Computer  : ") + ComputerErmitteln(),
        QStringLiteral("Datum     : ") + zeit.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")), QString(),
        QStringLiteral("Version   : ") + s.strVersion, QStringLiteral("E-Mail    : ") + ohneZeilenumbruch(email), QString() }
        .join(QStringLiteral("\r\n"));
}

QByteArray Kopfwert(const QString& text)
{
    const QString t = ohneZeilenumbruch(text);
    // A text that contains "=?" is encoded even when it is plain ASCII, since a mail program could
    // take it for an encoded word and decode it.
    if (nurAscii(t) && !t.contains(QLatin1String("=?")))
        return t.toLatin1();
    return kodiert(t);
}

QByteArray NameUndAdresse(const QString& name, const QString& adresse)
{
    const QString n = ohneZeilenumbruch(name).trimmed();
    const QByteArray a = "<" + ohneZeilenumbruch(adresse).trimmed().toLatin1() + ">";
    // The name is encoded even when it is ASCII, which spares quoting: a bare comma in "Muster,
    // KG" would otherwise split the header into two addresses.
    return n.isEmpty() ? a : kodiert(n) + " " + a;
}

QByteArray Zippen(const QString& name, const QByteArray& inhalt)
{
    zip_error_t fehlerInfo;
    zip_error_init(&fehlerInfo);
    zip_source_t* puffer = zip_source_buffer_create(nullptr, 0, 0, &fehlerInfo);
    if (!puffer)
        fehler(QStringLiteral("Das ZIP-Archiv kann nicht angelegt werden."));
    // On success the archive takes over the reference to puffer; on failure it still belongs to
    // this function and is freed here.
    zip_t* archiv = zip_open_from_source(puffer, ZIP_TRUNCATE, &fehlerInfo);
    if (!archiv) {
        zip_source_free(puffer);
        fehler(QStringLiteral("Das ZIP-Archiv kann nicht angelegt werden."));
    }
    // A second reference: zip_close gives up the archive's own, and without this one the finished
    // bytes would be gone before they are read.
    zip_source_keep(puffer);
    // The 0 leaves ownership of the data with the caller. libzip reads it as late as zip_close, so
    // inhalt must stay unchanged until then.
    zip_source_t* datei = zip_source_buffer(archiv, inhalt.constData(), zip_uint64_t(inhalt.size()), 0);
    const QByteArray eintrag = name.toUtf8();
    // After a successful zip_file_add the archive owns datei; after a failed one it has to be
    // freed here.
    if (!datei || zip_file_add(archiv, eintrag.constData(), datei, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
        if (datei)
            zip_source_free(datei);
        zip_discard(archiv);
        zip_source_free(puffer);
        fehler(QStringLiteral("Die Datei kann nicht ins ZIP-Archiv gepackt werden."));
    }
    // A failed zip_close leaves the archive open, so it still has to be discarded, and the kept
    // reference is freed separately.
    if (zip_close(archiv) < 0) {
        zip_discard(archiv);
        zip_source_free(puffer);
        fehler(QStringLiteral("Das ZIP-Archiv kann nicht geschrieben werden."));
    }
    QByteArray out;
    zip_stat_t st;
    if (zip_source_stat(puffer, &st) == 0 && zip_source_open(puffer) == 0) {
        out.resize(qsizetype(st.size));
        const zip_int64_t n = zip_source_read(puffer, out.data(), st.size);
        zip_source_close(puffer);
        // A short read empties the result, which leads to the error below, so half an archive is
        // not returned.
        if (n != zip_int64_t(st.size))
            out.clear();
    }
    zip_source_free(puffer);
    if (out.isEmpty())
        fehler(QStringLiteral("Das ZIP-Archiv kann nicht gelesen werden."));
    return out;
}

QByteArray MailText(const Session& s, const Einstellungen& e, const Nachricht& n, const QDateTime& zeit)
{
    QString text = n.text.isEmpty() ? QStringLiteral("Ihre Info ZRP Tarvik .QEL") : n.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    text += QStringLiteral("\r\n") + Informationsblock(s, n.email, zeit);

    // The part after the last @ serves as the domain of the Message-ID; an account without @ is
    // taken whole.
    const QString domain = e.konto.section(u'@', -1);
    QByteArray mail;
    mail += "From: " + NameUndAdresse(n.firma, e.konto) + kCrlf;
    mail += "To: " + NameUndAdresse(QString(), e.support) + kCrlf;
    // The mail is sent from the account's address, so answers need this header to reach the person
    // who wrote it.
    mail += "Reply-To: " + NameUndAdresse(n.ansprechperson, n.email) + kCrlf;
    mail += "Subject: " + Kopfwert(n.betreff) + kCrlf;
    // Minutes east of UTC, turned into hours and minutes side by side: 330 gives 330 / 60 * 100 +
    // 30 = 530, padded to "+0530"; -210 gives "-0330". The C locale keeps the day and month names
    // English, as the header requires.
    const int versatz = zeit.offsetFromUtc() / 60;
    mail += "Date: " + QLocale::c().toString(zeit, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss ")).toLatin1()
        + (versatz < 0 ? "-" : "+") + QByteArray::number(qAbs(versatz) / 60 * 100 + qAbs(versatz) % 60).rightJustified(4, '0')
        + kCrlf;
    mail += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@"
        + (domain.isEmpty() ? QByteArray("tarvik") : domain.toLatin1()) + ">" + kCrlf;
    mail += "MIME-Version: 1.0" + kCrlf;

    const QString anhang = n.anhang.trimmed();
    const bool mitAnhang = !anhang.isEmpty() && QFileInfo(anhang).isFile();
    // Begins with its own headers, so it serves twice: as the rest of the mail's header and body
    // when there is no attachment, or as the first part of a multipart mail.
    const QByteArray textTeil = "Content-Type: text/plain; charset=UTF-8" + kCrlf + "Content-Transfer-Encoding: base64" + kCrlf
        + kCrlf + base64Zeilen(text.toUtf8());
    if (!mitAnhang) {
        mail += textTeil;
        return mail;
    }
    QFile f(anhang);
    if (!f.open(QIODevice::ReadOnly))
        fehler(QStringLiteral("Der Anhang %1 kann nicht gelesen werden: %2").arg(anhang, f.errorString()));
    QByteArray daten = f.readAll();
    QString name = QFileInfo(anhang).fileName();
    QByteArray art = "application/octet-stream";
    if (n.zip) {
        // Packed under the original name before ".zip" is added: "liste.csv" lies inside
        // "liste.csv.zip".
        daten = Zippen(name, daten);
        name += QStringLiteral(".zip");
        art = "application/zip";
    }
    // Both bodies are base64, which has no underscore, so the separator cannot occur within them.
    const QByteArray grenze = "=_tarvik_" + QUuid::createUuid().toString(QUuid::Id128).toLatin1();
    mail += "Content-Type: multipart/mixed; boundary=\"" + grenze + "\"" + kCrlf + kCrlf;
    mail += "--" + grenze + kCrlf + textTeil;
    mail += "--" + grenze + kCrlf;
    mail += "Content-Type: " + art + kCrlf;
    mail += "Content-Transfer-Encoding: base64" + kCrlf;
    mail += "Content-Disposition: attachment; " + dateinameParameter(name) + kCrlf + kCrlf;
    mail += base64Zeilen(daten);
    // The two hyphens at the end mark the last separator.
    mail += "--" + grenze + "--" + kCrlf;
    return mail;
}

Ergebnis Senden(const Einstellungen& e, const QByteArray& mail)
{
    Ergebnis ergebnis;
    // Runs once per process, at the first call; a failure is remembered, and later calls report it
    // again without another try.
    static const bool bereit = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    CURL* curl = bereit ? curl_easy_init() : nullptr;
    if (!curl) {
        ergebnis.verbindungFehlgeschlagen = true;
        ergebnis.fehler = QStringLiteral("Die Mail-Bibliothek kann nicht gestartet werden.");
        return ergebnis;
    }
    char fehlerText[CURL_ERROR_SIZE] = {};
    const QByteArray url = "smtp://" + QUrl::toAce(e.server) + ":" + QByteArray::number(e.port);
    const QByteArray konto = e.konto.toUtf8();
    const QByteArray kennwort = e.kennwort.toUtf8();
    const QByteArray von = "<" + e.konto.toLatin1() + ">";
    const QByteArray an = "<" + e.support.toLatin1() + ">";
    const QByteArray zertifikate = e.zertifikate.toLocal8Bit();
    // libcurl does not copy this list, nor the error buffer or leser; all of them must stay until
    // curl_easy_perform has returned.
    curl_slist* empfaenger = curl_slist_append(nullptr, an.constData());
    Leser leser { &mail };

    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, fehlerText);
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // The connection starts as plain smtp and must change to TLS; if the server does not offer it,
    // the transfer fails before account and password are sent.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate names this host, in addition to the check of its chain above.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!zertifikate.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, zertifikate.constData());
    curl_easy_setopt(curl, CURLOPT_USERNAME, konto.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, kennwort.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, von.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, empfaenger);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, lesen);
    curl_easy_setopt(curl, CURLOPT_READDATA, &leser);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(mail.size()));
    // Limits the connection phase to 30 seconds; the transfer itself has no limit, so a large
    // attachment may take longer.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    // Keeps libcurl from using signals for time-outs, which would disturb a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);

    const CURLcode rc = curl_easy_perform(curl);
    if (rc == CURLE_OK) {
        ergebnis.gesendet = true;
    } else {
        // The buffer usually has the more exact text, such as the server's answer; it was zeroed,
        // so an empty one shows that libcurl wrote nothing.
        ergebnis.fehler = QString::fromUtf8(fehlerText[0] ? fehlerText : curl_easy_strerror(rc));
        // Separates failures to reach the server or set up TLS from the rest: with a refused
        // login, for example, the flag stays unset and the text alone tells the reason.
        switch (rc) {
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_USE_SSL_FAILED:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_GOT_NOTHING:
            ergebnis.verbindungFehlgeschlagen = true;
            break;
        default:
            break;
        }
    }
    curl_slist_free_all(empfaenger);
    curl_easy_cleanup(curl);
    return ergebnis;
}

QString SuchDienst(const Session& s)
{
    const QSettings ini(initDatei(s, QStringLiteral("Tarvik.ini")), QSettings::IniFormat);
    const QString host = ini.value(QStringLiteral("Programm/Websuche")).toString().trimmed();
    // A missing file and an empty entry both lead to the default.
    return host.isEmpty() ? QStringLiteral("https://www.google.com") : host;
}

QUrl SuchAdresse(const QString& host, const QString& text)
{
    QString basis = host.trimmed();
    // Removes all slashes at the end, so that the path does not begin with two.
    while (basis.endsWith(u'/'))
        basis.chop(1);
    // The search text is percent-encoded, so "a&b c" goes out as "a%26b%20c"; a bare & would start
    // another parameter. fromEncoded takes the string as already encoded and does not encode the
    // percent signs again.
    return QUrl::fromEncoded(basis.toUtf8() + "/search?q=" + QUrl::toPercentEncoding(text));
}

} // namespace tarvik::shell::modEmail
