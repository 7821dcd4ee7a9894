#pragma once

#include <QString>
#include <QStringList>

namespace tarvik::languages {

// The language codes of the system: each names the text column of that language in every table
// of texts (window captions and labels, messages, function boxes, menus, report captions, kinds
// of documents) and is what a session's strSprache holds. The one list of them.
const QStringList& codes();

// The code as the tables spell it ("gb" → "GB"); empty for a text that is no language code.
QString column(const QString& code);

} // namespace tarvik::languages
