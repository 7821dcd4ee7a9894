/*
 * Turns a change of one packing field into new texts for the six fields and, where a weight was
 * computed, a warning state. FeldGeaendert reads the texts through Zahl, passes the numbers to the
 * formulas and writes their rounded results back as German text. Nothing is kept between calls:
 * operands and texts come in as arguments, and the result carries everything out.
 */
#include "articles/artikelstamm/modArtikelGewichte.h"

namespace tarvik::articles::modArtikelGewichte {

QString Bereinigt(const QString& text)
{
    QString t = text;
    // Only the trimmed copy is tested while characters come off the text itself, so " 12a" becomes
    // " 12" with its leading blank.
    while (!t.trimmed().isEmpty() && !Decimal::parse(t.trimmed()))
        t.chop(1);
    return t;
}

Decimal Zahl(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    return Decimal::parse(t).value_or(Decimal {});
}

Decimal Zellenzahl(const QString& cell)
{
    const QString t = cell.trimmed();
    if (t.isEmpty())
        return {};
    if (const std::optional<Decimal> c = Decimal::parseC(t))
        return *c;
    return Decimal::parse(t).value_or(Decimal {});
}

Decimal Kartongewicht(const Operanden& o, const Decimal& q0)
{
    return (o.faktorKG * (o.leergewichtVE + o.artikelgewicht * q0)).rounded(3, Rounding::HalfEven);
}

Decimal MengeProPalette(const Decimal& q2, const Decimal& q3)
{
    // Exact halves go to the even neighbour: 2.5 × 1 gives 2, 3.5 × 1 gives 4.
    return (q2 * q3).rounded(0, Rounding::HalfEven);
}

Decimal Palettengewicht(const Operanden& o, const Decimal& q4, const Decimal& q1)
{
    return (q4 * q1 + o.leergewichtPt).rounded(3, Rounding::HalfEven);
}

QString Text(const Decimal& value)
{
    return value.toGerman();
}

Ergebnis FeldGeaendert(int feld, std::array<QString, 6> felder, const Operanden& o)
{
    Ergebnis e;
    const auto leer = [&felder](int i) { return felder[size_t(i)].trimmed().isEmpty(); };
    const auto zahl = [&felder](int i) { return Zahl(felder[size_t(i)]); };
    const auto palette = [&] {
        const Decimal q4 = MengeProPalette(zahl(2), zahl(3));
        felder[4] = Text(q4);
        if (o.packmittelGewaehlt) {
            // Q4 is the number just rounded, but Q1 comes from its field as it stands; an empty
            // one counts as 0 and leaves only the empty weight of the packing means.
            const Decimal q5 = Palettengewicht(o, q4, zahl(1));
            felder[5] = Text(q5);
            e.warnung = q5 >= o.maxStapelVE;
        }
    };
    switch (feld) {
    case 0: {
        const Decimal q1 = Kartongewicht(o, zahl(0));
        felder[1] = Text(q1);
        e.warnung = q1 > o.maxStapelVE;
        break;
    }
    case 2:
        if (!leer(2) && !leer(3))
            palette();
        break;
    case 3:
        if (o.packmittelGewaehlt)
            palette();
        break;
    default:
        break;
    }
    e.felder = felder;
    return e;
}

} // namespace tarvik::articles::modArtikelGewichte
