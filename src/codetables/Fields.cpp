/*
 * Fills in the part of a code-table declaration that its callers have in common, so that a caller
 * adds only fields and deviations.
 */
#include "codetables/Fields.h"

namespace tarvik::codetables {

CodeTableDeclaration declare(const QString& window, const QString& caption, const QString& keyLabel, const QString& table,
    const QString& keyColumn, const QString& numberRange, int editKind, const QString& logEntry, bool logDetails)
{
    CodeTableDeclaration d;
    d.windowName = window;
    d.caption = caption;
    d.keyLabel = keyLabel;
    services::frame::WindowSettings& w = d.settings;
    w.table = table;
    w.key = { keyColumn, QStringLiteral("txtDaten(0)"), numberRange, services::frame::KeyBinding::Mode::NumberRange };
    w.editKind = editKind;
    // With table Anreden and edit kind 2 the key is "dbo.Anreden"; other kinds leave searchKey
    // untouched.
    if (editKind == 2)
        w.searchKey = QStringLiteral("dbo.") + table;
    w.speichern.eintrag = logEntry;
    w.speichern.details = logDetails;
    return d;
}

} // namespace tarvik::codetables
