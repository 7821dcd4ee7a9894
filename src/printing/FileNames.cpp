/*
 * Turns texts from settings into file names and folders. plainName reduces a name to its last path
 * part without the characters Windows forbids, and inFolder relies on it to place the file
 * directly in the folder. pdfFolder uses isWindowsFolder to choose between localPath and the
 * documents folder. These functions create neither files nor folders.
 */
#include "printing/FileNames.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace tarvik::printing::FileNames {

QString plainName(const QString& name)
{
    // Both kinds of slash count, whichever comes last: "a/b\c.pdf" gives "c.pdf".
    const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    const QString last = slash < 0 ? name : name.mid(slash + 1);
    QString plain;
    plain.reserve(last.size());
    for (const QChar c : last) {
        if (c.category() == QChar::Other_Control || c == u':' || c == u'*' || c == u'?' || c == u'"' || c == u'<' || c == u'>'
            || c == u'|')
            continue;
        plain.append(c);
    }
    // Windows drops blanks and points at the end of a name; a name of points alone is a folder.
    while (!plain.isEmpty() && (plain.back() == u' ' || plain.back() == u'.'))
        plain.chop(1);
    while (!plain.isEmpty() && plain.front() == u' ')
        plain.remove(0, 1);
    return plain;
}

QString inFolder(const QString& folder, const QString& name)
{
    const QString plain = plainName(name);
    // An empty result means that there is no target file.
    if (folder.isEmpty() || plain.isEmpty())
        return {};
    return QDir(folder).filePath(plain);
}

QString localPath(const QString& einstellung, const QString& basis)
{
    QString path = einstellung.trimmed();
    path.replace(u'\\', u'/');
    if (path.isEmpty())
        return {};
    // Backslashes are already turned here, so "Ablage\PDF" with the base "/opt/prog" becomes
    // "/opt/prog/Ablage/PDF".
    if (QDir::isRelativePath(path) && !basis.isEmpty())
        path = QDir(basis).filePath(path);
    path = QDir::cleanPath(path);
    return path;
}

bool isWindowsFolder(const QString& einstellung)
{
    // A slash or the end must follow the colon: "C:" and "D:/x" match, "C:x" does not.
    static const QRegularExpression laufwerk(QStringLiteral("^[A-Za-z]:([\\\\/]|$)"));
    const QString t = einstellung.trimmed();
    return laufwerk.match(t).hasMatch() || t.startsWith(QStringLiteral("\\\\"));
}

QString pdfFolder(const QString& einstellung, const QString& basis)
{
    if (einstellung.trimmed().isEmpty() || isWindowsFolder(einstellung)) {
        const QString dokumente = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QDir::cleanPath(QDir(dokumente.isEmpty() ? QDir::homePath() : dokumente).filePath(QStringLiteral("PDF")));
    }
    return localPath(einstellung, basis);
}

} // namespace tarvik::printing::FileNames
