/*
 * Declares the Anreden window from the common frame, one changed setting and a single name field,
 * without the description field of the general tables.
 */
#include "codetables/frmAnreden.h"

#include "codetables/Fields.h"

namespace tarvik::codetables {

CodeTableDeclaration AnredenDeklaration()
{
    // Deviations must follow this call, since it returns a complete new declaration.
    CodeTableDeclaration d = declare(QStringLiteral("frmAnreden"), QStringLiteral("Anreden"), QStringLiteral("Anrede-ID:"),
        QStringLiteral("Anreden"), QStringLiteral("AnredeID"), QStringLiteral("anred"), 2,
        QStringLiteral("Fehler beim Speichern der Anreden"), true);
    // In create mode the documentation reports only a failure.
    d.settings.documentationConfirmedInCreate = false;
    d.fields = { field::name(1, QStringLiteral("Anrede:"), QStringLiteral("Anrede")) };
    return d;
}

} // namespace tarvik::codetables
