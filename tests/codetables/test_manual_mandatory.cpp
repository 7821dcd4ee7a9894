// The user manual's table of the code-table windows names every field a window's save requires,
// so that the manual keeps up with the windows.
#include "codetables/Windows.h"
#include "support/SourceTree.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tarvik;

TEST(CodeTableManual, NamesTheMandatoryFieldsOfEveryWindow)
{
    QFile file(test::sourceTree(QStringLiteral("docs/manual/05_codetabellen.md")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& name : codetables::windowNames()) {
        const codetables::CodeTableDeclaration d = codetables::declaration(name);
        QStringList pflicht;
        // The label is trimmed before the colon at its end is removed, so "Name: " and "Name:"
        // both become "Name".
        for (const services::frame::Field& f : d.fields)
            if (f.mandatory)
                pflicht.append(f.label.trimmed().remove(QRegularExpression(QStringLiteral(":$"))));
        // The bar after the caption is part of the searched text, so a caption that merely begins
        // a longer one, as "Konto" begins "Kontoart", does not match the wrong line.
        const QString zeile = QStringLiteral("| ") + d.caption + QStringLiteral(" |");
        const auto it = std::find_if(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(zeile); });
        if (it == lines.end()) {
            // The failure text is a table line ready for the manual. The continue is needed
            // because the check below would read through an iterator that points past the last
            // line; the remaining windows are still checked.
            ADD_FAILURE() << "no line for " << d.caption.toStdString() << ": " << zeile.toStdString() << " "
                          << pflicht.join(QStringLiteral(", ")).toStdString() << " |";
            continue;
        }
        for (const QString& feld : pflicht)
            EXPECT_TRUE(it->contains(feld)) << d.caption.toStdString() << ": " << feld.toStdString();
    }
}
