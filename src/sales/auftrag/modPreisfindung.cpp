/*
 * Works out what an article costs a customer and what natural rebate a quantity earns, using only
 * SELECTs on the database handed in and keeping no state between calls. ArtikelPreisfinden reads
 * the article with its price columns first, then settles on one price by falling from price list
 * to customer basis to standard price. The result carries every price level, so preisFuer can
 * answer for another basis without a further query. NRArtikel stands apart and reads just the
 * article's sales data.
 */
#include "sales/auftrag/modPreisfindung.h"

#include "db/Database.h"
#include "db/RowSet.h"

#include <QDateTime>

namespace tarvik::sales::modPreisfindung {

namespace {

// Indexed by the number of Basis, so the order must follow that enum and the names must match the
// columns selected in ArtikelPreisfinden. Slot 0 is null because the price-list basis has no
// column; loops over the array start at 1.
const char* const kBasisSpalten[kAnzahlBasen]
    = { nullptr, "VKPreisAbWerk", "VKPreisFreiHaus", "VKPreis1", "VKPreis2", "VKPreis3", "VKPreis4" };

// The price of the customer's first fitting price-list position for the article and
// quantity, by the lists' priority; of ranges that meet at the quantity the higher one.
const QString kListenposition
    = QStringLiteral("SELECT p.Preis, p.Rabatt, p.PreislisteID FROM KundenPreislisten k "
                     "JOIN Preislistenkopf h ON h.Mandant = k.Mandant AND h.PreislisteID = k.PreislisteID "
                     "JOIN Preislistenposition p ON p.Mandant = h.Mandant AND p.PreislisteID = h.PreislisteID "
                     "WHERE k.Mandant = ? AND k.KundenID = ? AND p.ArtikelNr = ? AND h.SperreJN = 0 AND h.NaturalJN = 0 "
                     "AND (h.GueltigAb IS NULL OR h.GueltigAb < ?) AND (h.GueltigBis IS NULL OR h.GueltigBis >= ?) "
                     "AND p.AbMenge <= ? AND (p.BisMenge = 0 OR p.BisMenge >= ?) "
                     "ORDER BY k.Prioritaet, k.PreislisteID, p.AbMenge DESC LIMIT 1");

} // namespace

Decimal Artikelpreise::preisFuer(Basis basis) const
{
    const int i = int(basis);
    return i == 0 ? preis : preisDerBasis[i];
}

std::optional<Artikelpreise> ArtikelPreisfinden(db::Database& db, qint32 mandant, qint32 kundenID, const QString& artikelNr,
    const Decimal& menge, bool ausPreisliste, const QDate& tag)
{
    // The LEFT JOIN keeps an article that has no sales data row; its basis prices then read as 0
    // and the standard price applies.
    const db::RowSet artikel = db.query(
        QStringLiteral("SELECT a.Gewicht, a.Standardpreis, v.VKPreisAbWerk, v.VKPreisFreiHaus, v.VKPreis1, v.VKPreis2, "
                       "v.VKPreis3, v.VKPreis4 FROM Artikelstamm a LEFT JOIN ArtikelstammVerkauf v ON v.Mandant = a.Mandant "
                       "AND v.ArtikelNr = a.ArtikelNr WHERE a.Mandant = ? AND a.ArtikelNr = ?"),
        { mandant, artikelNr });
    if (artikel.isEmpty())
        return std::nullopt;
    const db::Row a = artikel.first();
    Artikelpreise p;
    p.gewicht = a.decimal(QStringLiteral("Gewicht"));
    p.standardpreis = a.decimal(QStringLiteral("Standardpreis"));
    for (int i = 1; i < kAnzahlBasen; ++i)
        p.preisDerBasis[i] = a.decimal(QString::fromLatin1(kBasisSpalten[i]));

    if (ausPreisliste) {
        // The day bounds make both end days count in full: for 15 March, GueltigAb must lie before
        // 16 March 00:00 and GueltigBis at or after 15 March 00:00. The quantity is bound twice,
        // for AbMenge and BisMenge.
        const db::RowSet liste = db.query(kListenposition,
            { mandant, kundenID, artikelNr, QDateTime(tag.addDays(1), QTime(0, 0)), QDateTime(tag, QTime(0, 0)), menge, menge });
        if (!liste.isEmpty()) {
            const db::Row pos = liste.first();
            p.preis = pos.decimal(QStringLiteral("Preis"));
            p.rabatt = pos.decimal(QStringLiteral("Rabatt"));
            p.preislisteID = qint32(pos.integer(QStringLiteral("PreislisteID")));
            return p;
        }
    }
    const QVariant basis
        = db.scalar(QStringLiteral("SELECT VKPreis FROM Kunden WHERE Mandant = ? AND KundenID = ?"), { mandant, kundenID });
    const qint64 b = db::values::integer(basis, 0);
    p.preis = p.standardpreis;
    // The range test also guards the array index. Basis 4 with VKPreis2 at 12.50 gives 12.50; with
    // VKPreis2 at 0 the standard price stays.
    if (b >= 1 && b < kAnzahlBasen && p.preisDerBasis[b] > Decimal())
        p.preis = p.preisDerBasis[b];
    p.rabatt = Decimal();
    return p;
}

std::optional<Naturalrabatt> NRArtikel(db::Database& db, qint32 mandant, const QString& artikelNr, const Decimal& menge)
{
    const db::RowSet rs = db.query(QStringLiteral("SELECT NaturalArtikelNr, NaturalAbMenge, Naturalmenge, NaturalPreis "
                                                  "FROM ArtikelstammVerkauf WHERE Mandant = ? AND ArtikelNr = ?"),
        { mandant, artikelNr });
    if (rs.isEmpty())
        return std::nullopt;
    const db::Row r = rs.first();
    const Decimal ab = r.decimal(QStringLiteral("NaturalAbMenge"));
    const Decimal je = r.decimal(QStringLiteral("Naturalmenge"));
    // Rejecting a threshold of 0 here also keeps the division below from dividing by zero.
    if (ab <= Decimal() || je <= Decimal() || menge < ab)
        return std::nullopt;
    // Both are positive: the whole quotient of their millionths counts the full thresholds.
    const qint64 voll = menge.units() / ab.units();
    // Ordering 25 with a threshold of 10 and a rebate quantity of 2 counts 2 full thresholds and
    // gives 4.
    return Naturalrabatt { r.text(QStringLiteral("NaturalArtikelNr")), je * Decimal::fromInteger(voll),
        r.decimal(QStringLiteral("NaturalPreis")) };
}

} // namespace tarvik::sales::modPreisfindung
