/*
 * Describes the maintenance window for the table Arbeitsplaene as data: boxes, columns, limits and
 * the lookup for the cost centre. The generic CodeTableWindow is built from that declaration,
 * which is made afresh for each window, so no state is shared between windows.
 */
#include "articles/stammdaten/frmArbeitsplaene.h"

#include "codetables/Fields.h"

namespace tarvik::articles {

namespace field = codetables::field;
using services::frame::Empty;
using services::frame::Storage;

// Durations, persons and costs are numbers: letters and negatives are refused when the box is
// left and again before the save.
codetables::CodeTableDeclaration frmArbeitsplaeneDeklaration()
{
    codetables::CodeTableDeclaration d = codetables::declare(QStringLiteral("frmArbeitsplaene"), QStringLiteral("Arbeitspläne"),
        QStringLiteral("Arbeitsplan-ID:"), QStringLiteral("Arbeitsplaene"), QStringLiteral("ArbeitsplanID"),
        QStringLiteral("arbei"), 2, QStringLiteral("Fehler beim Speichern des Arbeitsplans"), false);
    // Index 3 is left out here because the lock date takes it below, and 9 goes to the cost
    // centre. An empty duration or number of persons is declared as null, empty costs as zero.
    d.fields = {
        field::name(1, QStringLiteral("Arbeitsplan:"), QStringLiteral("Arbeitsplan")).atMost(100),
        field::multiLine(2, QStringLiteral("Beschreibung:"), QStringLiteral("Beschreibung"), Empty::Null).atMost(1000),
        field::lookup(QStringLiteral("cmbKostenstelle"), 9, QStringLiteral("Kostenstelle:"), QStringLiteral("KostenstelleID"),
            QStringLiteral("Kostenstelle"), QStringLiteral("zrp_Kostenstelle"))
            .required(),
        field::number(4, QStringLiteral("Dauer (vor Start) min.:"), QStringLiteral("DauerVorbereitung"), Empty::Null)
            .numberChecked(),
        field::number(5, QStringLiteral("Dauer (nach Ende) min.:"), QStringLiteral("DauerNachEnde"), Empty::Null).numberChecked(),
        field::number(6, QStringLiteral("Dauer (Gesamt) min.:"), QStringLiteral("DauerGesamt"), Empty::Null).numberChecked(),
        field::number(7, QStringLiteral("Anzahl Personen:"), QStringLiteral("AnzahlPersonen"), Empty::Null, Storage::Integer)
            .numberChecked(),
        field::number(8, QStringLiteral("Kosten:"), QStringLiteral("ZusatzKosten"), Empty::Zero).required().numberChecked(),
    };
    // A field added above must not use index 3, which is the lock date's box; its label has 10,
    // the next number after the cost centre's 9.
    d.lockDateIndex = 3;
    d.lockDateLabelIndex = 10;
    return d;
}

services::frame::MaintenanceWindow* frmArbeitsplaene(const services::frame::WindowContext& context)
{
    return new codetables::CodeTableWindow(frmArbeitsplaeneDeklaration(), context);
}

} // namespace tarvik::articles
