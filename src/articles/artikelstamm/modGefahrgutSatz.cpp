/*
 * Joins the filled parts of a dangerous-goods classification into one line of text; an empty part
 * drops out together with its separator.
 */
#include "articles/artikelstamm/modGefahrgutSatz.h"

namespace tarvik::articles::modGefahrgutSatz {

QString SatzaufbauErstellen(const Teile& t, const QString& sprache)
{
    QString satz;
    if (!t.unNr.isEmpty())
        satz += QStringLiteral("UN ") + t.unNr + u' ' + t.beschreibung;
    if (!t.klasse.isEmpty())
        satz += QStringLiteral(", ") + t.klasse;
    if (!t.verpackungsgruppe.isEmpty())
        satz += QStringLiteral(", ") + t.verpackungsgruppe;
    // The flag alone decides here, so a chosen provision adds its bracket whatever
    // sondervorschriftNr holds.
    if (t.sondervorschriftGewaehlt) {
        // Trimmed and upper-cased first, so " de " counts as German too.
        const QString s = sprache.trimmed().toUpper();
        const bool deutsch = s == u"D" || s == u"DE";
        satz += (deutsch ? QStringLiteral(", (SONDERVORSCHRIFT ") : QStringLiteral(", (Special provision "))
            + t.sondervorschriftNr + u')';
    }
    if (!t.verpackungsart.isEmpty())
        satz += QStringLiteral(", ") + t.verpackungsart;
    return satz;
}

} // namespace tarvik::articles::modGefahrgutSatz
