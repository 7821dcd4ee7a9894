#include "core/ConnectionText.h"

#include <QRegularExpression>

namespace tarvik {

QString withoutPassword(const QString& connectionText)
{
    // key = value up to the next ";" (a value in double quotes may itself hold ";").
    static const QRegularExpression pattern(
        QStringLiteral(R"(((?:^|;)\s*(?:password|pwd)\s*=\s*)("[^"]*"|[^;]*))"),
        QRegularExpression::CaseInsensitiveOption);
    QString text = connectionText;
    text.replace(pattern, QStringLiteral("\\1***"));
    return text;
}

} // namespace tarvik
