/*
 * Joins the chosen partner's cells into one text: name A, street B and town C give A, B, an empty
 * line, C.
 */
#include "partners/common/Anschrift.h"

#include "ui/LookupCombo.h"

namespace tarvik::partners {

QString Anschrift(const ui::LookupCombo& partner, const QString& zeilenende)
{
    if (!partner.hasValue())
        return {};
    QString text = partner.currentCell(u"Name1") + zeilenende;
    if (const QString strasse = partner.currentCell(u"Strasse"); !strasse.isEmpty())
        text += strasse + zeilenende;
    return text + zeilenende + partner.currentCell(u"PLZOrt").trimmed();
}

} // namespace tarvik::partners
