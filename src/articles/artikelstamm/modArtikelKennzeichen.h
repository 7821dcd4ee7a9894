#pragma once

#include <QList>
#include <QString>
#include <array>

namespace tarvik::articles::modArtikelKennzeichen {

// The flag boxes of the article's first tab, in the order of the main row's columns, and the
// batch-management box of the stock tab, which follows the stock box.
enum Box {
    Verkauf,
    Einkauf,
    Lager,
    Produktion,
    Rezeptur,
    Rohstoff,
    Stueckliste,
    Gefahrgut,
    Frachtkosten,
    Display,
    FERezeptur,
    QS,
    Chargenfuehrung,
    AnzahlBoxen
};

// Ticked (true) or not, per box.
using Zustand = std::array<bool, AnzahlBoxen>;

// The column of the main row behind a flag box (empty for the batch box, which is a column of
// the stock row), and the system name of the box.
QString spalte(Box box);
QString steuerelement(Box box);

// A click on `box` that leaves it ticked or not (`wert`): the box takes the value, and every box
// that follows it takes the same value, whose own rules then run. Ticking "Einkauf" ticks
// "Lager", which ticks "Chargenführung"; "Produktion", "Rezeptur", "Rohstoff" and "Stückliste"
// pass their value to "Lager" in the same way.
Zustand Klick(Zustand zustand, Box box, bool wert);

// The tabs shown for these flags: 0, 1 and 8 always; 2 purchase; 3 and 7 sales; 4 and 5 stock;
// 6 dangerous goods. In ascending order.
QList<int> SichtbareTabs(const Zustand& zustand);

} // namespace tarvik::articles::modArtikelKennzeichen
