// handbuch <chapter folder> <picture folder> <output.pdf>
// Makes the user manual: a title page with the contents and the page each chapter starts on,
// then every chapter (*.md in the folder, in the order of the file names) on pages of its own,
// with page numbers, as one PDF file. A chapter shows a picture with "![Text](name.png)"; the
// picture is taken from the picture folder (the windows as scripts/screenshots draws them) and
// shrunk to the width of the page. A picture that is not there stops the manual.
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextLayout>
#include <QTextStream>
#include <memory>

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

// The pictures a chapter shows: the file names of its "![…](name)".
QStringList pictureNames(const QString& text)
{
    static const QRegularExpression picture(QStringLiteral(R"(!\[[^\]]*\]\(([^)\s]+)\))"));
    QStringList names;
    for (auto it = picture.globalMatch(text); it.hasNext();)
        names.append(it.next().captured(1));
    return names;
}

struct Chapter {
    QString title;
    QString text;
};

// The pages of the manual: the paper's printable area less the line of the page number, in the
// writer's device units.
struct Pages {
    QSizeF body;
    qreal footer = 0;
};

constexpr qreal kFooterPoints = 24;

// The whole manual as Markdown: title, contents (each chapter with the page it starts on, or
// none yet) and the chapters.
QString manualText(const QList<Chapter>& chapters, const QList<int>& pages)
{
    QString contents = QStringLiteral("| Kapitel | Seite |\n|:---|---:|\n");
    for (qsizetype i = 0; i < chapters.size(); ++i)
        contents += QStringLiteral("| %1. %2 | %3 |\n")
                        .arg(i + 1)
                        .arg(chapters.at(i).title, i < pages.size() ? QString::number(pages.at(i)) : QStringLiteral("–"));
    QString markdown = QStringLiteral("# ZRP Tarvik .QEL\n\n## Benutzerhandbuch\n\n**Inhalt**\n\n") + contents;
    // A picture on a line of its own gets its text as the caption below it.
    static const QRegularExpression picture(
        QStringLiteral(R"(^!\[([^\]]+)\]\(([^)\s]+)\)[ \t]*$)"), QRegularExpression::MultilineOption);
    for (const Chapter& c : chapters) {
        QString text = c.text.trimmed();
        text.replace(picture, QStringLiteral("![\\1](\\2)\n\n*\\1*"));
        markdown += QStringLiteral("\n\n") + text + QStringLiteral("\n");
    }
    return markdown;
}

// Lays the manual out on the writer's pages: every chapter (a heading of the first level after
// the title page) starts a new page, every picture is as wide as it is drawn on screen, at most
// as wide as the page. Returns the page each chapter starts on.
QList<int> layOut(QTextDocument& document, QPdfWriter& pdf, const Pages& pages, const QDir& pictures)
{
    // Picture sizes are in pixels of the screen the layout scales from (96 per inch).
    const qreal pixelsPerDevice = 96.0 / pdf.logicalDpiX();
    const qreal widest = pages.body.width() * pixelsPerDevice;
    bool first = true;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 1) {
            if (!first) {
                QTextCursor cursor(block);
                QTextBlockFormat format = block.blockFormat();
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                cursor.setBlockFormat(format);
            }
            first = false;
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            const QImage picture(pictures.filePath(image.name()));
            document.addResource(QTextDocument::ImageResource, QUrl(image.name()), picture);
            qreal width = picture.width();
            qreal height = picture.height();
            if (width > widest) {
                height = height * widest / width;
                width = widest;
            }
            image.setWidth(width);
            image.setHeight(height);
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
        }
    }
    // The formats are set first: the layout on the pages then runs once over the whole text.
    document.documentLayout()->setPaintDevice(&pdf);
    document.setPageSize(pages.body);
    document.documentLayout()->documentSize();
    // A heading stays with what follows it: one whose next block starts on the next page moves
    // there too.
    // The page a block's first line stands on (a line that does not fit is moved to the next
    // page, the block's own top is not).
    const auto page = [&](const QTextBlock& b) {
        qreal top = document.documentLayout()->blockBoundingRect(b).top();
        if (b.layout() && b.layout()->lineCount() > 0)
            top += b.layout()->lineAt(0).y();
        return int(top / pages.body.height());
    };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        const QTextBlock next = block.next();
        if (level < 2 || !next.isValid() || page(next) == page(block))
            continue;
        QTextCursor cursor(block);
        QTextBlockFormat format = block.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        cursor.setBlockFormat(format);
        document.documentLayout()->documentSize();
    }
    QList<int> starts;
    first = true;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() != 1)
            continue;
        if (first) {
            first = false; // the title page
            continue;
        }
        const QRectF rect = document.documentLayout()->blockBoundingRect(block);
        starts.append(int(rect.top() / pages.body.height()) + 1);
    }
    return starts;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4) {
        err << "usage: handbuch <chapter folder> <picture folder> <output.pdf>\n";
        return 2;
    }
    const QDir folder(args.at(1));
    const QDir pictures(args.at(2));
    const QString output = args.at(3);
    const QStringList files = folder.entryList({ QStringLiteral("*.md") }, QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        err << "No chapters (*.md) in " << folder.absolutePath() << "\n";
        return 1;
    }

    QList<Chapter> chapters;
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
        for (const QString& picture : pictureNames(text)) {
            if (QImage(pictures.filePath(picture)).isNull()) {
                err << "The chapter " << name << " shows " << picture << ", which is not a picture in " << pictures.absolutePath()
                    << ".\n";
                return 1;
            }
        }
        chapters.append({ title, text });
    }

    QDir().mkpath(QFileInfo(output).absolutePath());
    const QString partial = output + QStringLiteral(".part");
    {
        QPdfWriter pdf(partial);
        pdf.setTitle(QStringLiteral("ZRP Tarvik .QEL – Benutzerhandbuch"));
        pdf.setCreator(QStringLiteral("ZRP Tarvik .QEL"));
        pdf.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 18, 20, 12), QPageLayout::Millimeter));
        Pages pages;
        pages.footer = kFooterPoints * pdf.logicalDpiY() / 72.0;
        pages.body = QSizeF(pdf.width(), pdf.height() - pages.footer);

        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(10);
        // The contents name the pages the chapters start on, which the contents' own length may
        // move: the layout is repeated until the numbers hold.
        QList<int> starts;
        std::unique_ptr<QTextDocument> document;
        for (int pass = 0; pass < 4; ++pass) {
            document = std::make_unique<QTextDocument>();
            document->setDefaultFont(font);
            document->setMarkdown(manualText(chapters, starts));
            const QList<int> found = layOut(*document, pdf, pages, pictures);
            if (found == starts)
                break;
            starts = found;
        }

        QPainter painter(&pdf);
        QFont small = font;
        small.setPointSizeF(8);
        const int count = document->pageCount();
        for (int page = 0; page < count; ++page) {
            if (page > 0)
                pdf.newPage();
            painter.save();
            const QRectF area(0, page * pages.body.height(), pages.body.width(), pages.body.height());
            painter.translate(0, -area.top());
            document->drawContents(&painter, area);
            painter.restore();
            if (page > 0) {
                painter.setFont(small);
                painter.drawText(QRectF(0, pages.body.height(), pages.body.width(), pages.footer),
                    Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Seite %1").arg(page + 1));
            }
        }
        if (!painter.end()) {
            err << "The manual cannot be written to " << partial << "\n";
            return 1;
        }
    }
    QFile::remove(output);
    if (!QFile::rename(partial, output)) {
        err << "The manual cannot be written to " << output << "\n";
        return 1;
    }
    return 0;
}
