/*
 * Turns free text into the one stored spelling of a language code by walking a static list that is
 * built on first use and shared by later calls.
 */
#include "core/LanguageCodes.h"

namespace tarvik::languages {

const QStringList& codes()
{
    static const QStringList all = { QStringLiteral("DE"), QStringLiteral("GB"), QStringLiteral("GR"), QStringLiteral("UN"),
        QStringLiteral("ES"), QStringLiteral("IT"), QStringLiteral("FR"), QStringLiteral("RU"), QStringLiteral("CH"),
        QStringLiteral("JP"), QStringLiteral("KR"), QStringLiteral("TR"), QStringLiteral("BG"), QStringLiteral("PL"),
        QStringLiteral("AR"), QStringLiteral("KO"), QStringLiteral("AU"), QStringLiteral("BR"), QStringLiteral("BD"),
        QStringLiteral("DK"), QStringLiteral("BA"), QStringLiteral("BB"), QStringLiteral("NL") };
    return all;
}

QString column(const QString& code)
{
    // Blanks around the text do not count, so " gb " gives "GB"; an empty text equals no entry and
    // ends in the empty result.
    const QString wanted = code.trimmed();
    for (const QString& c : codes())
        if (c.compare(wanted, Qt::CaseInsensitive) == 0)
            return c;
    return {};
}

} // namespace tarvik::languages
