/*
 * Reads a settings file into editable text and writes the edited text back in the form the file
 * had. Laden returns the text together with the raw bytes, line break, encoding and byte-order
 * mark; the caller keeps that Inhalt and hands it to Speichern, which has Bytes turn the text back
 * into file content. The two default functions just build text with LF line breaks, and nothing is
 * written until such a text goes through Speichern.
 */
#include "shell/tools/modEinstellungsdateien.h"

#include "core/ConnectionText.h"
#include "core/Session.h"
#include "core/StartupFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <stdexcept>

namespace tarvik::shell::modEinstellungsdateien {

namespace {

const QByteArray kBom = QByteArrayLiteral("\xEF\xBB\xBF");

[[noreturn]] void fehler(const QString& text)
{
    throw std::runtime_error(text.toStdString());
}

// The result ends with a separator: with the program folder /opt/x, "Export/Excel/Lager" gives
// "/opt/x/Export/Excel/Lager/".
QString ordner(const Session& s, const QString& unterordner)
{
    return QDir::toNativeSeparators(s.strProgrammPfad + QDir::separator() + unterordner + QDir::separator());
}

} // namespace

QString Pfad(const Session& s, Datei datei)
{
    const QString init = StartupFiles::findNoCase(s.strProgrammPfad, QStringLiteral("Initialisierung"));
    switch (datei) {
    case Datei::Setup:
        return StartupFiles::findNoCase(init, QStringLiteral("Setup.ini"));
    case Datei::ConnectUdl:
        return StartupFiles::findNoCase(init, QStringLiteral("connect.udl"));
    case Datei::Connect:
        return StartupFiles::findNoCase(init, QStringLiteral("Connect.ini"));
    }
    // Reached just for a value outside the enumeration; without a default branch the compiler can
    // warn when a new Datei has no case.
    return {};
}

Inhalt Laden(const QString& pfad)
{
    Inhalt inhalt;
    if (!QFileInfo(pfad).isFile())
        return inhalt;
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        fehler(QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2").arg(QDir::toNativeSeparators(pfad), f.errorString()));
    inhalt.vorhanden = true;
    inhalt.bytes = f.readAll();

    QByteArray rumpf = inhalt.bytes;
    inhalt.bom = rumpf.startsWith(kBom);
    if (inhalt.bom)
        rumpf.remove(0, kBom.size());
    // Stateless makes a character cut off at the end of the file an error; otherwise the decoder
    // would keep the bytes and wait for more.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(rumpf);
    // Latin-1 has a character for each byte value, so this second attempt cannot fail: a lone byte
    // E4, an error in UTF-8, becomes "ä".
    if (utf8.hasError()) {
        inhalt.utf8 = false;
        QStringDecoder latin(QStringDecoder::Latin1);
        text = latin.decode(rumpf);
    }
    const qsizetype lf = rumpf.indexOf('\n');
    // The first line break speaks for the whole file. The test lf > 0 keeps a file that starts
    // with a line feed from being read at index -1.
    if (lf >= 0)
        inhalt.zeilenende = (lf > 0 && rumpf.at(lf - 1) == '\r') ? QByteArray("\r\n") : QByteArray("\n");
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    inhalt.text = text;
    return inhalt;
}

QByteArray Bytes(const Inhalt& geladen, const QString& text)
{
    // Returning the old bytes also preserves what the text no longer shows, such as a mix of CR LF
    // and LF, which the conversion below would level.
    if (geladen.vorhanden && text == geladen.text)
        return geladen.bytes;
    QString mitUmbruch = text;
    // Reduced to LF first; otherwise a CR LF already in the text would come out as CR CR LF.
    mitUmbruch.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (geladen.zeilenende != "\n")
        mitUmbruch.replace(QStringLiteral("\n"), QString::fromLatin1(geladen.zeilenende));
    QByteArray out = geladen.bom ? kBom : QByteArray();
    if (geladen.utf8) {
        out += mitUmbruch.toUtf8();
    } else {
        // Characters beyond Latin-1 cannot be kept in such a file: the file is then written as UTF-8.
        bool latin = true;
        // Tests UTF-16 units. Both halves of a character beyond the basic plane lie above 255, so
        // such a character leads to UTF-8 as well.
        for (const QChar c : std::as_const(mitUmbruch))
            latin = latin && c.unicode() < 256;
        out += latin ? mitUmbruch.toLatin1() : mitUmbruch.toUtf8();
    }
    return out;
}

void Speichern(const QString& pfad, const Inhalt& geladen, const QString& text)
{
    if (!QFileInfo(pfad).isFile())
        fehler(QStringLiteral("Die Datei %1 gibt es nicht. Sie wird nicht angelegt.").arg(QDir::toNativeSeparators(pfad)));
    QSaveFile f(pfad);
    if (!f.open(QIODevice::WriteOnly))
        fehler(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
                   .arg(QDir::toNativeSeparators(pfad), f.errorString()));
    // A connection text with its password is a secret: such a file is kept for its owner only,
    // and so is connect.udl, the database's own connection, whatever it holds now (a password
    // typed in later would otherwise stand in a file others can read).
    if (text != withoutPassword(text)
        || QFileInfo(pfad).fileName().compare(QLatin1String("connect.udl"), Qt::CaseInsensitive) == 0)
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = Bytes(geladen, text);
    // The bytes go into a temporary file that already has its permissions; commit puts it in the
    // place of the old one. If either step fails, the old file stays as it was.
    if (f.write(bytes) != bytes.size() || !f.commit())
        fehler(QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
                   .arg(QDir::toNativeSeparators(pfad), f.errorString()));
}

QString StandardSetup(const Session& s)
{
    QStringList zeilen = StartupFiles::defaultSetup(s.strSprache, ordner(s, QStringLiteral("Dokumentation")),
        ordner(s, QStringLiteral("Export/Excel/Einkauf")), ordner(s, QStringLiteral("Export/Excel/Verkauf")),
        ordner(s, QStringLiteral("Export/Excel/Lager")));
    // The lines are replaced by position, so defaultSetup has to return at least eight and keep
    // their order; an index past the end is not appended. Positions 0 and 3 and those from 8 on
    // stay as it returns them.
    zeilen[1] = QStringLiteral("TimeOut=20");
    zeilen[2] = QStringLiteral("Cache=1");
    zeilen[4] = QStringLiteral("Font=") + s.strFont;
    zeilen[5] = QStringLiteral("Size=") + s.strFontSize;
    zeilen[6] = QStringLiteral("Charset=") + s.strCharset;
    zeilen[7] = QStringLiteral("Country=") + s.strCountry;
    return zeilen.join(u'\n');
}

QString StandardVerbindung(const Session& s)
{
    return QStringList { QStringLiteral("[oledb]"), QStringLiteral("; Everything after this line is an OLE DB initstring"),
        QStringLiteral("Provider=SQLite;Data Source=")
            + QDir::toNativeSeparators(s.strProgrammPfad + QStringLiteral("/tarvik.db")) }
        .join(u'\n');
}

} // namespace tarvik::shell::modEinstellungsdateien
