#pragma once

#include <QList>
#include <QString>

namespace tarvik {

// The grammar of connection texts ("key=value;key=value"): a value may stand in double or
// single quotes, inside which ";" is plain text and the quote itself is written twice
// ("ab""cd;ef" is ab"cd;ef). Unquoted values end at ";" or at the end of a line and lose their
// surrounding blanks.
struct ConnectionPair {
    QString key; // as written, without surrounding blanks
    QString value; // without quotes
    qsizetype valueBegin = 0; // the value as written (quotes included) in the text
    qsizetype valueEnd = 0;
};
QList<ConnectionPair> splitConnectionText(const QString& text);

// A value as a connection text writes it: in double quotes (inner ones doubled) when it holds
// ";", a quote, a line break or blanks at either end, else unchanged.
QString quotedConnectionValue(const QString& value);

// Removes every password from a connection text before it is shown to a person or written to
// a log: the values of "Password" and "Pwd" keys become "***", quoted values completely. The rest
// of the text stays as it was, so a person can still see which server and database were meant.
// Works on a message that quotes a connection text, too.
QString withoutPassword(const QString& connectionText);

} // namespace tarvik
