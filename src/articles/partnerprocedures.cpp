#include "articles/partnerprocedures.h"

#include "articles/modPartnerartikel.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Procedures.h"
#include "db/Refusal.h"
#include "db/UnitOfWork.h"

namespace tarvik::articles {

namespace {

const QString kOwner = QStringLiteral("articles");
// A deletion that finds nothing to delete.
constexpr qint32 kMeldungNichtsZuLoeschen = 1498;

// A quantity parameter as the number it stands for (the registry has refused what is no
// number); a missing one is refused here, naming it.
QVariant menge(const db::Params& p, const QString& procedure, const QString& name)
{
    if (db::values::isNull(p.value(name)))
        throw db::ParameterError(QStringLiteral("Procedure %1: parameter @%2 needs a number.").arg(procedure, name));
    return zahlWert(p.decimal(name));
}

// A procedure that runs one SELECT: its parameters are bound in the order they are declared, a
// whole number as a number and anything else as text.
void addSelect(db::ProcedureRegistry& registry, const QString& name, QList<db::ParamDecl> params, const QString& select)
{
    QList<std::pair<QString, bool>> order; // name, whole number
    for (const db::ParamDecl& d : params)
        order.append({ d.name, d.kind() == db::ParamKind::Integer });
    registry.add(kOwner, name, std::move(params), [order, select](db::Database& db, const db::Params& p) {
        QVariantList values;
        for (const auto& [param, whole] : order)
            values.append(whole ? QVariant(p.integer(param)) : QVariant(p.text(param)));
        return db.query(select, values);
    });
}

} // namespace

void registerPartnerArticleProcedures(db::ProcedureRegistry& registry)
{
    // The scale rows of one supplier article, by quantity range, with the article's lock flag.
    addSelect(registry, QStringLiteral("zrp_ArtikelstammLieferantStaffel"),
        { { QStringLiteral("@Mandant"), QMetaType::Int },
            { QStringLiteral("@LieferantID"), QMetaType::QString, {}, QStringLiteral("ArtikelstammLieferant.LieferantID") },
            { QStringLiteral("@ArtikelNr"), QMetaType::QString, {}, QStringLiteral("Artikelstamm.ArtikelNr") } },
        QStringLiteral("SELECT s.AbMenge, s.BisMenge, s.Preis, l.SperreJN"
                       " FROM ArtikelstammLieferantStaffel s"
                       " JOIN ArtikelstammLieferant l ON l.Mandant = s.Mandant"
                       " AND l.LieferantID = s.LieferantID AND l.ArtikelNr = s.ArtikelNr"
                       " WHERE s.Mandant = ? AND s.LieferantID = ? AND s.ArtikelNr = ?"
                       " ORDER BY s.AbMenge, s.BisMenge"));

    // The customer articles of one customer.
    addSelect(registry, QStringLiteral("zrp_ArtikelstammKunde"),
        { { QStringLiteral("@Mandant"), QMetaType::Int }, { QStringLiteral("@Kunde"), QMetaType::Int } },
        QStringLiteral("SELECT ArtikelNr, ArtikelNrKunde, ArtikelBezKurzKunde, SperreJN"
                       " FROM ArtikelstammKunde WHERE Mandant = ? AND KundenID = ?"
                       " ORDER BY ArtikelNr"));

    // The positions of one price list with the article's short name.
    addSelect(registry, QStringLiteral("zrp_Preislistenposition"),
        { { QStringLiteral("@Mandant"), QMetaType::Int }, { QStringLiteral("@PreislisteID"), QMetaType::Int } },
        QStringLiteral("SELECT p.ArtikelNr, a.ArtikelbezKurz, p.AbMenge, p.BisMenge, p.Preis, p.Rabatt"
                       " FROM Preislistenposition p"
                       " LEFT JOIN Artikelstamm a ON a.Mandant = p.Mandant AND a.ArtikelNr = p.ArtikelNr"
                       " WHERE p.Mandant = ? AND p.PreislisteID = ?"
                       " ORDER BY p.ArtikelNr, p.AbMenge, p.BisMenge"));

    // Deletes the position with exactly these five values; the result's Anzahl is how many. A
    // position that is not there is refused (1498), nothing deleted.
    registry.add(kOwner, QStringLiteral("zrp_PreislistenpositionDELETE"),
        { { QStringLiteral("@Mandant"), QMetaType::Int }, { QStringLiteral("@PreislisteID"), QMetaType::Int },
            { QStringLiteral("@ArtikelNr"), QMetaType::QString, {}, QStringLiteral("Artikelstamm.ArtikelNr") },
            { QStringLiteral("@AbMenge"), QMetaType::Double }, { QStringLiteral("@BisMenge"), QMetaType::Double } },
        [](db::Database& db, const db::Params& p) {
            db::UnitOfWork unit(db);
            const qint64 n = unit.exec(QStringLiteral("DELETE FROM Preislistenposition WHERE Mandant = ? AND PreislisteID = ?"
                                                      " AND ArtikelNr = ? AND AbMenge = ? AND BisMenge = ?"),
                { p.integer(QStringLiteral("Mandant")), p.integer(QStringLiteral("PreislisteID")),
                    p.text(QStringLiteral("ArtikelNr")),
                    menge(p, QStringLiteral("zrp_PreislistenpositionDELETE"), QStringLiteral("AbMenge")),
                    menge(p, QStringLiteral("zrp_PreislistenpositionDELETE"), QStringLiteral("BisMenge")) });
            if (n == 0)
                throw db::Refusal(kMeldungNichtsZuLoeschen,
                    QStringLiteral("zrp_PreislistenpositionDELETE: price list %1 has no position of article %2 from %3 to %4.")
                        .arg(p.integer(QStringLiteral("PreislisteID")))
                        .arg(p.text(QStringLiteral("ArtikelNr")), p.decimal(QStringLiteral("AbMenge")).toString(),
                            p.decimal(QStringLiteral("BisMenge")).toString()));
            unit.commit();
            db::RowSet rs({ QStringLiteral("Anzahl") });
            rs.appendRow({ n });
            return rs;
        });

    // The foreign names of one container of one client company, with the language's name.
    addSelect(registry, QStringLiteral("zrp_GebindeFremdsprache"),
        { { QStringLiteral("@Mandant"), QMetaType::Int }, { QStringLiteral("@GebindeID"), QMetaType::Int } },
        QStringLiteral("SELECT f.SpracheID, s.Sprache, f.BezeichnungFremd, f.Bezeichnung"
                       " FROM GebindeFremdsprache f"
                       " LEFT JOIN Sprachen s ON s.Mandant = f.Mandant AND s.SpracheID = f.SpracheID"
                       " WHERE f.Mandant = ? AND f.GebindeID = ?"
                       " ORDER BY s.Sprache, f.SpracheID"));
}

} // namespace tarvik::articles
