#pragma once

#include <QString>
#include <QVariant>
#include <stdexcept>

namespace tarvik {
class Session;
}

namespace tarvik::services {

// A conversion that cannot be made: a "Country" or "Charset" setting that is not a number, or a
// country whose code page is unknown. The windows' error tails show and log it like any other
// failure of a save or a load.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& description)
        : std::runtime_error(description.toStdString())
        , m_description(description)
    {
    }
    const QString& description() const { return m_description; }

private:
    QString m_description;
};

// Conversion of texts between the windows and the database (the text part of modSprache).
//
// The database holds Unicode. An installation whose Setup.ini names a country (a Windows
// locale id such as 1049 for Russian) keeps its texts in the byte-coded display form of that
// country's code page: every character U+0000 to U+00FF of a display text stands for the byte
// of the same value in the code page. TextZuDatenbank turns such a text into the real Unicode
// text, TextAusDatenbank turns a database text back into the display form. With the country 0
// (the normal case) both pass texts through unchanged.
//
// Characters at or above U+0100 are real Unicode already (our controls show every script), so
// writing keeps them as they are; reading keeps characters that the code page does not have.
// The double-byte code pages (Japanese, Chinese, Korean) have no one-byte display form: texts of
// those countries pass unchanged.
namespace modSprache {

// The value written into a text column. Null and "" give "". Converts when strCountry is not 0.
QString TextZuDatenbank(const Session& session, const QVariant& value);
// The display text of a database text. Converts when strCountry and strCharset are both not 0.
QString TextAusDatenbank(const Session& session, const QString& text);
// Any column value as display text: `ifEmpty` for Null or "", otherwise the value's text through
// TextAusDatenbank. A non-empty `format` formats numbers with a pattern of "0", "#", "," and "."
// (for example "#0.00" or "#,##0.00") in the program's locale; other values ignore the format.
QString FeldText(const Session& session, const QVariant& value, const QString& ifEmpty = {}, const QString& format = {});

// The Windows ANSI code page of a locale id (1252 for 1031 German, 1251 for 1049 Russian, ...);
// 0 when the locale is unknown.
int codePageOfLocale(int lcid);

} // namespace modSprache
} // namespace tarvik::services
