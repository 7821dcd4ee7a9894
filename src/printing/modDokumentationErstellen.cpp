/*
 * Makes a Rich Text document about a window and offers to open it. FensterDokumentieren calls
 * DokumentationErstellen and reports the result; that function settles folder and file name first
 * and runs makeDocument only if no such file exists. makeDocument takes the template and the
 * window's picture, fills the bookmarks and writes the file. TextmarkeFuellen inserts bytes as
 * they are, so text has to pass through RtfText and a picture through RtfBild beforehand.
 */
#include "printing/modDokumentationErstellen.h"

#include "core/Session.h"
#include "core/StartupFiles.h"
#include "services/modEreignisfehler.h"
#include "services/modLogbuch.h"
#include "ui/Dialogs.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QWidget>
#include <QtDebug>
#include <exception>

namespace tarvik::printing::modDokumentationErstellen {

namespace {

const QString kVorlage = QStringLiteral("Vorlage.rtf");
// The ":/" prefix names a Qt resource built into the program, so this template needs no file on
// disk.
const QString kMitgelieferteVorlage = QStringLiteral(":/tarvik/printing/data/Dokumentation.rtf");
const QString kAufforderung = QStringLiteral("Schreiben Sie hier Ihre eigene Dokumentation zu ");
const QString kKeinBild = QStringLiteral("Das Snapshot konnte nicht erstellt werden.");
// Counted in UTF-16 units without the extension, so a full file name has at most 154.
constexpr int kMaxNameLength = 150;
constexpr int kTwipsPerPixel = 15; // 1440 twips per inch at 96 logical pixels per inch

QString caption(const QWidget& window)
{
    const QString title = window.windowTitle();
    return title.isEmpty() ? window.objectName() : title;
}

bool safeCharacter(char32_t c)
{
    // Letters and digits of every script pass, so umlauts stay in the file name.
    return QChar::isLetterOrNumber(c) || c == U' ' || c == U'-' || c == U'_' || c == U'.' || c == U'(' || c == U')';
}

// Whether the braces of an RTF fragment pair up (escaped braces do not count).
bool balanced(QStringView rtf)
{
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const QChar c = rtf.at(i);
        if (c == u'\\') {
            // Skips the character after a backslash. In \{ that is the brace; in \\} it is the
            // second backslash, so the brace after it still counts.
            ++i;
        } else if (c == u'{') {
            ++depth;
        } else if (c == u'}') {
            // Stops at the first closing brace without a partner: "}{" would end at depth 0 and
            // yet close a group that began outside the fragment.
            if (--depth < 0)
                return false;
        }
    }
    return depth == 0;
}

QByteArray readTemplate(const QString& folder)
{
    const QString own = StartupFiles::findNoCase(folder, kVorlage);
    QFile file(QFileInfo::exists(own) ? own : kMitgelieferteVorlage);
    // The shipped template stands in only when the folder has none of its own. One that exists but
    // cannot be read, or is not RTF, ends in an empty result and no document.
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning(
            "Documentation template %s cannot be read: %s", qUtf8Printable(file.fileName()), qUtf8Printable(file.errorString()));
        return {};
    }
    QByteArray rtf = file.readAll();
    if (!rtf.startsWith("{\\rtf")) {
        qWarning("Documentation template %s is no Rich Text document.", qUtf8Printable(file.fileName()));
        return {};
    }
    return rtf;
}

// Makes the document; false (with the reason in the log) when it cannot be made.
bool makeDocument(ui::Dialogs& d, QWidget& window, const QString& folder, const QString& path, const QString& heading,
    const QString& windowCaption)
{
    QByteArray rtf = readTemplate(folder);
    if (rtf.isEmpty())
        return false;
    const QImage picture = BildschirmfotoErstellen(window);
    if (picture.isNull()) {
        d.message(kKeinBild, ui::Icon::Warning, ui::kTitle);
        return false;
    }

    TextmarkeFuellen(rtf, QStringLiteral("Tm_Ueberschrift"), RtfText(heading));
    TextmarkeFuellen(rtf, QStringLiteral("Tm_Text"), RtfText(QString(kAufforderung + windowCaption)));
    const QByteArray pict = RtfBild(picture);
    if (!TextmarkeFuellen(rtf, QStringLiteral("Tm_Bild"), pict)) {
        // The last closing brace ends the document's outer group, so the picture has to go in
        // front of it to belong to the document.
        const qsizetype end = rtf.lastIndexOf('}');
        rtf.insert(end, QByteArray(QByteArrayLiteral("\\pard\\par ") + pict + QByteArrayLiteral("\\par\n")));
    }

    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves no partial document. That matters because a later run takes any file of this name as
    // finished.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(rtf) != rtf.size() || !file.commit()) {
        qWarning("Documentation %s cannot be written: %s", qUtf8Printable(path), qUtf8Printable(file.errorString()));
        return false;
    }
    return true;
}

// Asks with message 305 whether to open the document, made now or there already.
void offerToOpen(
    Session& s, db::Database& db, ui::Dialogs& d, QWidget& window, const QString& path, const services::modAPI::Oeffner& oeffner)
{
    // Exceptions end here, so a failure to ask or to open does not turn a document that exists
    // into a failed one: the caller still returns true.
    try {
        if (d.question(services::modLogbuch::Meldung(s, db, 305), ui::Icon::Question, ui::kTitle, false))
            services::modAPI::DateiOeffnen(d, path, oeffner);
    } catch (const std::exception& e) {
        // The document is there; only the question could not be asked. Reported as every failed
        // step of the window (log-book row, then message 55 or the detailed box).
        services::modEreignisfehler::Melden(&s, &d, &window, &e);
    }
}

} // namespace

QImage BildschirmfotoErstellen(QWidget& window)
{
    // A window in the work area has a QMdiSubWindow as its parent; grabbing that one includes the
    // title bar and border.
    QWidget* shown = &window;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget()))
        shown = frame;
    if (shown->width() <= 0 || shown->height() <= 0)
        return {};
    // grab() has the widget paint itself into a pixmap, so other windows lying over it do not
    // appear.
    return shown->grab().toImage();
}

QString Dateiname(const QString& captionText, const QString& tabCaption)
{
    const QString wanted = tabCaption.isEmpty() ? captionText : QString(captionText + u'_' + tabCaption);
    QString name;
    // Goes by whole code points, so a character that takes two UTF-16 units is judged once and
    // gives one underscore, not two. "Kunden/Adressen" becomes "Kunden_Adressen".
    for (const char32_t c : wanted.toUcs4()) {
        if (safeCharacter(c))
            name.append(QString::fromUcs4(&c, 1));
        else
            name.append(u'_');
    }
    // One pass is not enough: it turns "...." into "..", which the next pass turns into ".".
    while (name.contains(QStringLiteral("..")))
        name.replace(QStringLiteral(".."), QStringLiteral("."));
    // Cut before the ends are trimmed, since the cut itself can leave a dot or blank at the end.
    name.truncate(kMaxNameLength);
    // No leading dot (a hidden file), no trailing dot or blank (refused by Windows folders).
    while (!name.isEmpty() && (name.front() == u'.' || name.front() == u' '))
        name.remove(0, 1);
    while (!name.isEmpty() && (name.back() == u'.' || name.back() == u' '))
        name.chop(1);
    // Reached for a caption such as "...", which the steps above reduce to nothing.
    if (name.isEmpty())
        name = QStringLiteral("Dokumentation");
    return name + QStringLiteral(".doc");
}

QString Ordner(const Session& s)
{
    QString folder = s.strPfadDokumentation.trimmed();
    if (folder.isEmpty())
        return {};
    folder.replace(u'\\', u'/');
    // With the program folder /opt/app, "..\Doku" gives /opt/app/../Doku here and /opt/Doku after
    // cleanPath. Without a program folder the path stays relative.
    if (QDir::isRelativePath(folder) && !s.strProgrammPfad.isEmpty())
        folder = QDir(s.strProgrammPfad).filePath(folder);
    return QDir::cleanPath(folder);
}

bool DokumentationErstellen(Session& s, db::Database& db, ui::Dialogs& d, QWidget& window, const QString& tabCaption,
    const services::modAPI::Oeffner& oeffner)
{
    const QString windowCaption = caption(window);
    const QString heading = tabCaption.isEmpty() ? windowCaption : QString(windowCaption + u'_' + tabCaption);
    const QString folder = Ordner(s);
    if (folder.isEmpty()) {
        qWarning("No documentation folder is set in Setup.ini.");
        return false;
    }
    // mkpath also creates missing parent folders and succeeds when the folder is already there.
    if (!QDir().mkpath(folder)) {
        qWarning("Documentation folder %s cannot be created.", qUtf8Printable(folder));
        return false;
    }
    const QString path = StartupFiles::findNoCase(folder, Dateiname(windowCaption, tabCaption));
    // A document made before stays as the person may have written into it.
    const bool vorhanden = QFileInfo::exists(path);
    // For an existing document neither the template is read nor a picture taken; a fresh one is
    // made only after the old file is gone.
    if (!vorhanden && !makeDocument(d, window, folder, path, heading, windowCaption))
        return false;
    offerToOpen(s, db, d, window, path, oeffner);
    return true;
}

void FensterDokumentieren(Session& s, db::Database& db, ui::Dialogs& d, QWidget& window, const QString& tabCaption,
    const services::modAPI::Oeffner& oeffner)
{
    // The question about opening comes inside this call, so message 9 or 10 follows it. Exceptions
    // from this call go to the caller; only the message is guarded.
    const bool made = DokumentationErstellen(s, db, d, window, tabCaption, oeffner);
    try {
        services::modLogbuch::MeldungAnzeigen(s, db, d, made ? 10 : 9, made ? ui::Icon::Information : ui::Icon::Critical);
    } catch (const std::exception& e) {
        services::modEreignisfehler::Melden(&s, &d, &window, &e);
    }
}

QByteArray RtfText(const QString& text)
{
    QByteArray rtf;
    rtf.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            rtf.append('\\');
            rtf.append(char(u));
        } else if (u == u'\n') {
            // The blank ends the control word and is not printed; without it "\line" followed by
            // "Ab" would read as "\lineAb".
            rtf.append("\\line ");
        } else if (u == u'\t') {
            rtf.append("\\tab ");
        } else if (u < 0x20) {
            continue; // other control characters (CR of a CR LF) have no place in the text
        } else if (u < 0x80) {
            rtf.append(char(u));
        } else {
            // One UTF-16 unit per \u, as a signed 16-bit number, with "?" for readers without Unicode.
            rtf.append("\\u");
            rtf.append(QByteArray::number(int(qint16(u))));
            rtf.append('?');
        }
    }
    return rtf;
}

QByteArray RtfBild(const QImage& bild, int maxWidthTwips)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    bild.save(&buffer, "PNG");
    buffer.close();

    // On a screen with ratio 2, a grab 1600 pixels wide stands for 800 logical pixels, so the
    // picture keeps the window's apparent size.
    const qreal ratio = bild.devicePixelRatio() > 0 ? bild.devicePixelRatio() : 1.0;
    qint64 width = qRound(bild.width() / ratio * kTwipsPerPixel);
    qint64 height = qRound(bild.height() / ratio * kTwipsPerPixel);
    if (maxWidthTwips > 0 && width > maxWidthTwips) {
        // The height is scaled first because it needs the old width: 12000 x 9000 twips with a
        // limit of 9070 becomes 9070 x 6802.
        height = height * maxWidthTwips / width;
        width = maxWidthTwips;
    }

    QByteArray rtf;
    rtf.append("{\\pict\\pngblip\\picw");
    rtf.append(QByteArray::number(bild.width()));
    rtf.append("\\pich");
    rtf.append(QByteArray::number(bild.height()));
    rtf.append("\\picwgoal");
    rtf.append(QByteArray::number(width));
    rtf.append("\\pichgoal");
    rtf.append(QByteArray::number(height));
    // The line break also ends the number before it; otherwise the first hex digits would be read
    // as part of the height.
    rtf.append('\n');
    const QByteArray hex = png.toHex();
    for (qsizetype i = 0; i < hex.size(); i += 128) {
        rtf.append(hex.mid(i, 128));
        rtf.append('\n');
    }
    rtf.append('}');
    return rtf;
}

bool TextmarkeFuellen(QByteArray& rtf, const QString& name, const QByteArray& content)
{
    // The RTF is 7-bit text (other bytes only as \'hh escapes); Latin-1 keeps every byte as it is.
    const QString text = QString::fromLatin1(rtf);
    // Escaped so that characters with a meaning in patterns match literally.
    const QString escaped = QRegularExpression::escape(name);
    const QRegularExpression start(QStringLiteral("\\{\\\\\\*\\\\bkmkstart\\s+") + escaped + QStringLiteral("\\s*\\}"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression end(QStringLiteral("\\{\\\\\\*\\\\bkmkend\\s+") + escaped + QStringLiteral("\\s*\\}"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch from = start.match(text);
    if (!from.hasMatch())
        return false;
    const qsizetype inside = from.capturedEnd();
    // Searched from behind the start mark, so an end mark further up is not taken.
    const QRegularExpressionMatch to = end.match(text, inside);
    // Stays 0 without an end mark too; the content is then only inserted and the result is still
    // true.
    qsizetype replaced = 0;
    // What the bookmark holds is replaced when it is a whole piece of RTF; a bookmark that
    // spans paragraphs or groups keeps its content and gets the new text in front.
    if (to.hasMatch() && balanced(QStringView(text).mid(inside, to.capturedStart() - inside)))
        replaced = to.capturedStart() - inside;
    // The offsets were found in the string but cut bytes here, which works because Latin-1 gives
    // one character per byte. Both marks stay in the document, so the bookmark can be filled
    // again.
    rtf = QByteArray(rtf.left(inside) + content + rtf.mid(inside + replaced));
    return true;
}

} // namespace tarvik::printing::modDokumentationErstellen
