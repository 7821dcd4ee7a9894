// handbuch <chapter folder> <output.pdf>
// Makes the user manual: a title page with the contents, then every chapter (*.md in the folder,
// in the order of the file names) on pages of its own, with page numbers, as one PDF file.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextStream>

namespace {

QString readChapter(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// The chapter's title: its first line starting with "# ".
QString chapterTitle(const QString& text)
{
    static const QRegularExpression heading(QStringLiteral("^# +(.+)$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = heading.match(text);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        err << "usage: handbuch <chapter folder> <output.pdf>\n";
        return 2;
    }
    const QDir folder(args.at(1));
    const QStringList files = folder.entryList({ QStringLiteral("*.md") }, QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        err << "No chapters (*.md) in " << folder.absolutePath() << "\n";
        return 1;
    }

    QString markdown = QStringLiteral("# ZRP Tarvik .QEL\n\n## Benutzerhandbuch\n\n");
    QString contents;
    QString chapters;
    int number = 0;
    for (const QString& name : files) {
        QString error;
        const QString text = readChapter(folder.filePath(name), &error);
        if (!error.isEmpty()) {
            err << "The chapter " << name << " cannot be read: " << error << "\n";
            return 1;
        }
        const QString title = chapterTitle(text);
        if (title.isEmpty()) {
            err << "The chapter " << name << " has no title (a first line \"# …\").\n";
            return 1;
        }
        contents += QStringLiteral("%1. %2\n").arg(++number).arg(title);
        chapters += QStringLiteral("\n\n") + text.trimmed() + QStringLiteral("\n");
    }
    markdown += QStringLiteral("**Inhalt**\n\n") + contents + chapters;

    QTextDocument document;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(10);
    document.setDefaultFont(font);
    document.setMarkdown(markdown);
    // Every chapter (a heading of the first level after the title page) starts a new page.
    bool first = true;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != 1)
            continue;
        if (first) {
            first = false;
            continue;
        }
        QTextCursor cursor(block);
        QTextBlockFormat format = block.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.setBlockFormat(format);
    }

    QDir().mkpath(QFileInfo(args.at(2)).absolutePath());
    const QString partial = args.at(2) + QStringLiteral(".part");
    {
        QPdfWriter pdf(partial);
        pdf.setTitle(QStringLiteral("ZRP Tarvik .QEL – Benutzerhandbuch"));
        pdf.setCreator(QStringLiteral("ZRP Tarvik .QEL"));
        pdf.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter));
        document.print(&pdf);
    }
    QFile::remove(args.at(2));
    if (!QFile::rename(partial, args.at(2))) {
        err << "The manual cannot be written to " << args.at(2) << "\n";
        return 1;
    }
    return 0;
}
