#pragma once

#include <QDateTime>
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
// The database holds Unicode and so do Qt's controls, which show every script whatever the
// installation's "Country" and "Charset" settings say: a stored Cyrillic "д" shows as "д" in a
// window as it does in the menus. The old programs' byte-coded display form (every character
// below U+0100 standing for a byte of the country's code page) has no place here, so both
// conversions pass texts through unchanged. They still read the two settings, so a setting that
// is not a number, or a country without a code page, is reported at the caller as before.
namespace modSprache {

// The value written into a text column: the value's text; Null and "" give "".
QString TextZuDatenbank(const Session& session, const QVariant& value);
// The display text of a database text: the text itself.
QString TextAusDatenbank(const Session& session, const QString& text);
// Any column value as display text: `ifEmpty` for Null or "", otherwise the value's text through
// TextAusDatenbank; a decimal number as ZahlText shows it. A non-empty `format` formats numbers
// (and texts that read as one) with a pattern of "0", "#", "," and "." (for example "#0.00" or
// "#,##0.00") in German notation, rounded half away from zero; other values ignore the format.
QString FeldText(const Session& session, const QVariant& value, const QString& ifEmpty = {}, const QString& format = {});

// A number as the windows show it in lists and texts: German notation with thousands grouped and
// as many places as the value has ("2,5", "1.234,5", "0,00001"), never in exponent form; whole-
// number types as they are ("2024"), a double by its 15 significant digits. "" for Null.
QString ZahlText(const QVariant& value);

// A date and time as the lists show it: "dd.MM.yyyy", with "HH:mm:ss" only when the time of day
// is not midnight (a date nobody gave a time). "" for an invalid value.
QString DatumText(const QDateTime& value);

// A cell of a list: "" for Null, numbers as ZahlText, dates as DatumText, texts as FeldText, whole
// numbers as they are. Every list the frame fills writes its cells through it.
QString ZellText(const Session& session, const QVariant& value);

// The Windows ANSI code page of a locale id (1252 for 1031 German, 1251 for 1049 Russian, ...);
// 0 when the locale is unknown.
int codePageOfLocale(int lcid);

} // namespace modSprache
} // namespace tarvik::services
