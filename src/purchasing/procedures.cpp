/*
 * Registers the purchasing procedures with the given registry under one owner, each as a name, a
 * parameter list and a lambda that takes the database and the bound parameters and returns a row
 * set. The invoice procedures and the statuses are registered first by their own functions, then
 * the ones written here. The price procedure hands its work to modBestellung::Preisfinden; the
 * others run a single SELECT whose values are bound in the order of its question marks, the client
 * first. Parameters are declared with a leading @ and read back without it, so a renamed one has
 * to be changed in both places.
 */
#include "purchasing/procedures.h"

#include "db/Database.h"
#include "db/Procedures.h"
#include "db/RowSet.h"
#include "purchasing/Einkaufsstatus.h"
#include "purchasing/bestellung/modBestellung.h"
#include "purchasing/rechnung/procedures.h"

#include <QDateTime>

namespace tarvik::purchasing {

namespace {

const QString kOwner = QStringLiteral("purchasing");

// Int fits the client, site and year; an order number asks for LongLong and a status limit for
// Short through the second argument.
db::ParamDecl ganz(const char* name, QMetaType::Type type = QMetaType::Int)
{
    return { QString::fromLatin1(name), type };
}
// Text and not a number, and tied to the column Lieferanten.LieferantID, so that the procedures
// which take a supplier declare it alike.
db::ParamDecl lieferant()
{
    return { QStringLiteral("@LieferantID"), QMetaType::QString, {}, QStringLiteral("Lieferanten.LieferantID") };
}
db::ParamDecl artikel()
{
    return { QStringLiteral("@ArtikelNr"), QMetaType::QString, {}, QStringLiteral("Artikelstamm.ArtikelNr") };
}
db::ParamDecl datum(const char* name)
{
    return { QString::fromLatin1(name), QMetaType::QDateTime };
}
// Narrows to 32 bits, so it is used for client, site, year and status only. The order number is
// declared as LongLong and is read with p.integer directly, which keeps its full range.
qint32 i32(const db::Params& p, const char* name)
{
    return qint32(p.integer(QString::fromLatin1(name)));
}

// The columns both supplier lists show of a supplier article, with its currency's name.
const QString kLieferantenartikel = QStringLiteral(
    "s.ArtikelNrLieferant, s.ArtikelbezkurzLieferant, s.Minbestellmenge, s.Maxbestellmenge, s.Preis, w.Waehrung, s.SperreJN");

} // namespace

void registerProcedures(db::ProcedureRegistry& registry)
{
    registerRechnungProcedures(registry);

    registerStatus(registry);

    // The price of a supplier article for a quantity (modBestellung::Preisfinden): one row of
    // Preis and Rabatt, none for an unknown or blocked supplier article.
    registry.add(kOwner, QStringLiteral("zrp_mod_EK_ArtikelPreisfinden"),
        { ganz("@Mandant"), lieferant(), artikel(), { QStringLiteral("@Menge"), QMetaType::Double } },
        [](db::Database& db, const db::Params& p) {
            const auto fund = modBestellung::Preisfinden(db, i32(p, "Mandant"), p.text(QStringLiteral("LieferantID")),
                p.text(QStringLiteral("ArtikelNr")), p.decimal(QStringLiteral("Menge")));
            // The two columns are named before it is known whether there is a row, so an article
            // without a price comes back as an empty set that still has Preis and Rabatt.
            db::RowSet rs(QStringList { QStringLiteral("Preis"), QStringLiteral("Rabatt") });
            if (fund)
                rs.appendRow({ fund->preis.toVariant(), fund->rabatt.toVariant() });
            return rs;
        });

    // The positions of one purchase order in position order, with the article's short name.
    registry.add(kOwner, QStringLiteral("zrp_mod_EK_BestellungAnzeigen"),
        { ganz("@Mandant"), lieferant(), ganz("@StandortID"), ganz("@BestellNr", QMetaType::LongLong), ganz("@Bestelljahr") },
        [](db::Database& db, const db::Params& p) {
            // An order is identified by all five values together, bound in the order of the WHERE
            // clause. The article is left-joined, so a position whose article is not in
            // Artikelstamm is still listed, with a null short name.
            return db.query(
                QStringLiteral("SELECT p.Bestellposition, p.ArtikelNr, a.ArtikelbezKurz, p.ArtikelNrLieferant, p.Menge, "
                               "p.Liefermenge, p.RechnungsMenge, p.Preis, p.PreiseinheitID, p.PreisProeinheit, p.Rabatt, "
                               "p.KontraktID, p.LagerID, p.ChargeEigene, p.ChargeLieferant, p.Bemerkungen, p.ZolltarifNr, "
                               "p.MengeneinheitID, p.ust, p.Gewicht, p.Lieferdatum, p.Verarbeitungsstatus, p.DatumAnlage, "
                               "p.Anwender, p.DatumAenderung, p.AenderungsAnwender, p.AenderungsgrundID FROM Bestellposition p "
                               "LEFT JOIN Artikelstamm a ON a.Mandant = p.Mandant AND a.ArtikelNr = p.ArtikelNr WHERE "
                               "p.Mandant = ? AND p.LieferantID = ? AND p.StandortID = ? AND p.BestellNr = ? AND "
                               "p.Bestelljahr = ? ORDER BY p.Bestellposition"),
                { i32(p, "Mandant"), p.text(QStringLiteral("LieferantID")), i32(p, "StandortID"),
                    p.integer(QStringLiteral("BestellNr")), i32(p, "Bestelljahr") });
        });

    // The purchase orders of a site whose delivery date lies in a range of days and whose
    // status lies in a range, with the order year they are kept under.
    registry.add(kOwner, QStringLiteral("zrp_mod_EK_Bestellkontrolle"),
        { ganz("@Mandant"), ganz("@StandortID"), datum("@LieferterminVon"), datum("@LieferterminBis"),
            ganz("@VAVon", QMetaType::Short), ganz("@VABis", QMetaType::Short) },
        [](db::Database& db, const db::Params& p) {
            // The day range is half open: from 3 to 5 March the bounds are 3 March 00:00 and 6
            // March 00:00, so an order due on 5 March at 14:30 is found whatever time the
            // parameters carry. Both status limits are included. An order without its supplier row
            // drops out, while a missing order type or shipping type only leaves its name null.
            return db.query(
                QStringLiteral("SELECT k.BestellNr, k.LieferantID, l.Name1, l.Strasse, k.Lieferdatum, k.LieferKW, b.Bestellart, "
                               "v.Versandart, k.Verarbeitungsstatus, k.Bemerkung, k.Anwender, k.DatumBestellung, "
                               "k.Bestelljahr FROM Bestellkopf k JOIN Lieferanten l ON l.Mandant = k.Mandant AND "
                               "l.LieferantID = k.LieferantID LEFT JOIN Bestellarten b ON b.Mandant = k.Mandant AND "
                               "b.BestellartID = k.BestellartID LEFT JOIN Versandarten v ON v.Mandant = k.Mandant AND "
                               "v.VersandartID = k.VersandartID WHERE k.Mandant = ? AND k.StandortID = ? AND "
                               "k.Lieferdatum >= ? AND k.Lieferdatum < ? AND k.Verarbeitungsstatus BETWEEN ? AND ? "
                               "ORDER BY k.Lieferdatum, k.Bestelljahr, k.BestellNr"),
                { i32(p, "Mandant"), i32(p, "StandortID"),
                    QDateTime(p.date(QStringLiteral("LieferterminVon")).date(), QTime(0, 0)),
                    QDateTime(p.date(QStringLiteral("LieferterminBis")).date().addDays(1), QTime(0, 0)), i32(p, "VAVon"),
                    i32(p, "VABis") });
        });

    // Every supplier that delivers an article, blocked supplier articles included.
    registry.add(
        kOwner, QStringLiteral("zrp_WasLiefertWer"), { ganz("@Mandant"), artikel() }, [](db::Database& db, const db::Params& p) {
            // kLieferantenartikel names its columns through the aliases s and w, so the joins here
            // must keep these two. The currency is left-joined: an article without a known
            // currency stays in the list with a null name.
            return db.query(QStringLiteral("SELECT s.LieferantID, l.Name1, l.Namenszusatz, l.Telefon1, l.Telefax1, ")
                    + kLieferantenartikel
                    + QStringLiteral(" FROM ArtikelstammLieferant s JOIN Lieferanten l ON l.Mandant = s.Mandant AND "
                                     "l.LieferantID = s.LieferantID LEFT JOIN Waehrungen w ON w.Mandant = s.Mandant AND "
                                     "w.WaehrungsID = s.WaehrungsID WHERE s.Mandant = ? AND s.ArtikelNr = ? ORDER BY "
                                     "s.LieferantID"),
                { i32(p, "Mandant"), p.text(QStringLiteral("ArtikelNr")) });
        });
}

} // namespace tarvik::purchasing
