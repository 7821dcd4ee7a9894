/*
 * Declares the window for dangerous-goods classifications and adds one check to the generic
 * code-table window. The fields, their limits and the two lookups come from the declaration, which
 * the constructor hands to the base. Pruefen then refuses a UN number or category that is not made
 * of digits, since both are kept as text.
 */
#include "articles/stammdaten/frmGGVSKlassifizierung.h"

#include "codetables/Fields.h"
#include "services/modLogbuch.h"
#include "services/modTextfeldFormatierung.h"
#include "ui/Colors.h"
#include "ui/Dialogs.h"
#include "ui/TextBox.h"

#include <QRegularExpression>

namespace tarvik::articles {

namespace field = codetables::field;
using services::frame::Empty;

codetables::CodeTableDeclaration frmGGVSKlassifizierung::Deklaration()
{
    codetables::CodeTableDeclaration d = codetables::declare(QStringLiteral("frmGGVSKlassifizierung"),
        QStringLiteral("GGVS Klassifizierung"), QStringLiteral("GGVS-ID:"), QStringLiteral("GGVS"), QStringLiteral("GGVSID"),
        QStringLiteral("GGVS"), 2, QStringLiteral("Fehler beim Speichern der GGVSKlassifizierung"), false);
    // The UN number and the category are texts that must be numbers (see Pruefen).
    d.fields = {
        field::multiLine(2, QStringLiteral("Beschreibung:"), QStringLiteral("Beschreibung"), Empty::EmptyText)
            .atMost(1000)
            .required(),
        field::text(4, QStringLiteral("UN-Nr:"), QStringLiteral("UnNr"), Empty::EmptyText).atMost(20).required().numberChecked(),
        field::text(5, QStringLiteral("Gefahrstoffklasse:"), QStringLiteral("Gefahrstoffklasse"), Empty::EmptyText),
        field::text(6, QStringLiteral("Kategorie:"), QStringLiteral("Befoerderungskategorie"), Empty::Null)
            .atMost(20)
            .numberChecked(),
        field::lookup(QStringLiteral("cmbVerpackungID"), 11, QStringLiteral("GGVS-Verpackungs-ID:"),
            QStringLiteral("GGVSVerpackungID"), QStringLiteral("GGVSVerpackungen"), QStringLiteral("zrp_GGVSVerpackungen")),
        field::text(7, QStringLiteral("Gefahrgutklasse:"), QStringLiteral("Gefahrgutklasse"), Empty::Null),
        field::text(8, QStringLiteral("Verpackungsgruppe:"), QStringLiteral("Verpackungsgruppe"), Empty::Null).atMost(20),
        field::text(9, QStringLiteral("Verpackungsart:"), QStringLiteral("Verpackungsart"), Empty::Null).atMost(100),
        field::lookup(QStringLiteral("cmbSondervorschriftID"), 12, QStringLiteral("Sondervorschrift-ID:"),
            QStringLiteral("SondervorschriftID"), QStringLiteral("Sondervorschrift"), QStringLiteral("zrp_Sondervorschrift")),
        field::multiLine(10, QStringLiteral("Papiere Information:"), QStringLiteral("PapiereInformation"), Empty::Null)
            .atMost(1000)
            .plain(),
    };
    // Index 3 is free in the list above for the lock date; its box and its label share the number.
    d.lockDateIndex = 3;
    d.lockDateLabelIndex = 3;
    return d;
}

frmGGVSKlassifizierung::frmGGVSKlassifizierung(const services::frame::WindowContext& context)
    : CodeTableWindow(Deklaration(), context)
{
}

// The UN number and the category are stored as typed texts, so the frame's number reading does
// not see them: a text that is not a whole number is refused here before anything is written.
bool frmGGVSKlassifizierung::Pruefen(bool)
{
    // Built at the first call and kept for later ones. The anchors make the whole text count:
    // "0004" matches, "12a" and "1,5" do not.
    static const QRegularExpression ziffern(QStringLiteral("^\\d+$"));
    // The UN number is tested before the category, and the first refusal ends the check, so one
    // message appears at a time. The rule is the same for new and changed records, hence the
    // unnamed parameter.
    for (int index : { 4, 6 }) {
        auto* box = control<ui::TextBase>(ui::controlName(QStringLiteral("txtDaten"), index));
        const QString t = box ? box->text().trimmed() : QString();
        // Empty text passes, as the category may be left out; the UN number is declared as
        // required in its own field. A box that is not there also reads as empty and ends here, so
        // the pointer is valid in the lines below.
        if (t.isEmpty() || ziffern.match(t).hasMatch())
            continue;
        // Picks the message: "-5" is a minus sign followed by digits and gives 22, while "-x",
        // "12a" or "1,5" give 15.
        const bool negativ = t.startsWith(u'-') && ziffern.match(t.mid(1)).hasMatch();
        // The colour marks which of the two boxes the message is about.
        box->setBackColor(ui::mandatoryYellow());
        services::modTextfeldFormatierung::EingabeFehlerMelden(session(), db(), dialogs(), *box, negativ ? 22 : 15);
        return false;
    }
    return true;
}

} // namespace tarvik::articles
