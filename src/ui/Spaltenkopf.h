#pragma once

#include <QString>

namespace tarvik::ui {

// The header a person reads over a list column whose caption is the name of the database column
// it shows: "Name1" → "Name", "ID" → "Nr.", "KundenID" → "Kunden-Nr.", "ZolltarifNr" →
// "Zolltarif-Nr.", "ChargeJN" → "Charge", inner capitals made a German compound
// ("NaturalArtikel" → "Naturalartikel"). Other captions, and one made readable already, stand
// as they are. The list view and the drop-down of the lookup combo show their headers through it.
// `schluessel` false: the column shows what the key names, not the key ("BrancheID" over the
// branch names reads "Branche").
QString Spaltenkopf(const QString& caption, bool schluessel = true);

} // namespace tarvik::ui
