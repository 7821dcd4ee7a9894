#pragma once

#include <QString>

namespace tarvik::ui {
class LookupCombo;
}

namespace tarvik::partners {

// The address of the partner chosen in a partner list (the cells "Name1", "Strasse" and
// "PLZOrt" of the customer, supplier, prospect and delivery-address lists) as the document
// windows show it: the name, the street when there is one, an empty line, postcode and town,
// the lines ended by `zeilenende`. Empty when no partner is chosen.
QString Anschrift(const ui::LookupCombo& partner, const QString& zeilenende = QStringLiteral("\n"));

} // namespace tarvik::partners
