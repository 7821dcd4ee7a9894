/*
 * Works out how the article's flag boxes pull each other along and which tabs the flags open.
 * Klick walks the chain given by folgeBox on its own copy of the Zustand and returns it;
 * SichtbareTabs turns such a state into tab numbers. spalte and steuerelement look up a box's
 * names in a fixed table.
 */
#include "articles/artikelstamm/modArtikelKennzeichen.h"

namespace tarvik::articles::modArtikelKennzeichen {

namespace {

struct Eintrag {
    const char16_t* spalte;
    const char16_t* steuerelement;
};

// Indexed by Box, so a row's place must match the enum. AnzahlBoxen has no row and must not reach
// spalte or steuerelement.
constexpr Eintrag kBoxen[AnzahlBoxen] = {
    { u"VerkaufJN", u"chkVerkaufJN" },
    { u"EinkaufJN", u"chkEinkaufJN" },
    { u"LagerJN", u"chkLagerJN" },
    { u"ProduktionJN", u"chkProduktionJN" },
    { u"RezepturJN", u"chkRezepturJN" },
    { u"RohstoffJN", u"chkRohstoffJN" },
    { u"StuecklisteJN", u"chkStuecklisteJN" },
    { u"GefahrgutJN", u"chkGefahrgutJN" },
    { u"FrachtkostenJN", u"chkFrachtkostenJN" },
    { u"DisplayJN", u"chkDisplayJN" },
    { u"FERezepturJN", u"chkFERezpturJN" },
    { u"QSJN", u"chkQSJN" },
    { u"", u"chkChargenfuehrung" },
};

// The box that takes the value of `box` when `box` changes (AnzahlBoxen: none).
Box folgeBox(Box box)
{
    // No case may lead back to an earlier box, or the loop in Klick would never end.
    switch (box) {
    case Einkauf:
    case Verkauf:
    case Produktion:
    case Rohstoff:
    case Rezeptur:
    case Stueckliste:
        return Lager;
    case Lager:
        return Chargenfuehrung;
    default:
        return AnzahlBoxen;
    }
}

} // namespace

QString spalte(Box box)
{
    return QString::fromUtf16(kBoxen[box].spalte);
}

QString steuerelement(Box box)
{
    return QString::fromUtf16(kBoxen[box].steuerelement);
}

Zustand Klick(Zustand zustand, Box box, bool wert)
{
    // Each box passes its value on at most once along the chain, so the rules end.
    for (Box b = box; b != AnzahlBoxen; b = folgeBox(b))
        zustand[size_t(b)] = wert;
    return zustand;
}

QList<int> SichtbareTabs(const Zustand& z)
{
    QList<int> tabs { 0, 1 };
    if (z[Einkauf])
        tabs << 2;
    if (z[Verkauf])
        tabs << 3;
    if (z[Lager])
        tabs << 4 << 5;
    if (z[Gefahrgut])
        tabs << 6;
    // Verkauf is asked a second time so that 7 comes after 6 and the order stays ascending.
    if (z[Verkauf])
        tabs << 7;
    tabs << 8;
    return tabs;
}

} // namespace tarvik::articles::modArtikelKennzeichen
