/*
 * Fills the procedure registry with the article procedures; registering runs no query, it only
 * stores lambdas that receive the database and the parameters when a procedure is called. The
 * loaders keyed by client company and article go through addLoader, which needs just a name and a
 * SELECT. Those for the tabs' rows build their SELECT from the field declarations behind Satellit,
 * so window and loader share one list of columns. The supplier list and the storing of the last
 * purchase are registered directly, as their parameters differ. The latter is the one procedure
 * here that writes: it checks its figures, then client company and article, and updates last.
 */
#include "articles/artikelstamm/procedures.h"

#include "articles/artikelstamm/modArtikelstamm.h"
#include "db/Database.h"
#include "db/Procedures.h"
#include "db/Refusal.h"
#include "db/UnitOfWork.h"
#include "services/modTextfeldFormatierung.h"

namespace tarvik::articles::artikelstamm {

namespace {

const QString kOwner = QStringLiteral("articles");
namespace M = modArtikelstamm;

// The refusals of a last purchase of nothing: no such client company, no such article.
constexpr qint32 kMeldungMandantFehlt = 1482;
constexpr qint32 kMeldungArtikelFehlt = 1493;

// One shared declaration of the client company parameter, so the procedures here agree on its name
// and type. Declarations carry the "@", while the lambdas read the value as "Mandant" without it.
db::ParamDecl mandant()
{
    return { QStringLiteral("@Mandant"), QMetaType::Int };
}

// The order is client company, then article number, the same order in which addLoader binds the
// two values.
QList<db::ParamDecl> artikelParams()
{
    return { mandant(), { QStringLiteral("@ArtikelNr"), QMetaType::QString, {}, QStringLiteral("Artikelstamm.ArtikelNr") } };
}

// A loader: `select` with the client company and the article number bound in this order.
void addLoader(db::ProcedureRegistry& registry, const QString& name, const QString& select)
{
    // `select` is captured by copy because the lambda outlives this call, while the reference may
    // point to a temporary string of the caller. The text must hold exactly two placeholders, the
    // client company before the article number; swapped placeholders would compare each column
    // with the wrong value.
    registry.add(kOwner, name, artikelParams(), [select](db::Database& db, const db::Params& p) {
        return db.query(select, { p.int32(QStringLiteral("Mandant")), p.text(QStringLiteral("ArtikelNr")) });
    });
}

// The loaders of the tabs' rows read the columns the window shows of them.
const std::pair<const char*, int> kLader[] = {
    { "zrp_Artikeleinkauf", M::Register::Einkauf },
    { "zrp_Artikelverkauf", M::Register::Verkauf },
    { "zrp_Artikellager", M::Register::Lager },
    { "zrp_Artikelpackmittel", M::Register::Packmittel },
    { "zrp_Artikelsicherheit", M::Register::Sicherheit },
};

} // namespace

void registerProcedures(db::ProcedureRegistry& registry)
{
    // The LEFT JOIN keeps a foreign name whose language has no row in Sprachen; its Sprache is
    // then Null. An inner join would hide that name from the list.
    addLoader(registry, QStringLiteral("zrp_Artikelsprache"),
        QStringLiteral("SELECT f.SpracheID, s.Sprache, f.FremdBezKurz, f.FremdBezLang FROM ArtikelstammFremdSprache f "
                       "LEFT JOIN Sprachen s ON s.Mandant = f.Mandant AND s.SpracheID = f.SpracheID "
                       "WHERE f.Mandant = ? AND f.ArtikelNr = ? ORDER BY f.SpracheID"));
    for (const auto& [procedure, tab] : kLader) {
        // Satellit throws std::out_of_range for a tab without such a table, so a wrong tab in
        // kLader shows up at registration and not at the first load.
        const services::frame::SatelliteTable& t = M::Satellit(tab);
        QStringList columns;
        // Several fields may be bound to the same column, so each column is taken once, at its
        // first appearance: fields on A, B, A give "A, B". Without the check the result would
        // carry a column name twice.
        for (const services::frame::FieldBinding& f : t.fields)
            if (!columns.contains(f.column))
                columns.append(f.column);
        // Only the column list and the table name, both from the declarations, are put into the
        // text; client company and article number stay placeholders and are bound at each call.
        // The two-argument arg() fills %1 and %2 in one pass, so inserted text is not searched for
        // place markers again.
        addLoader(registry, QString::fromLatin1(procedure),
            QStringLiteral("SELECT %1 FROM %2 WHERE Mandant = ? AND ArtikelNr = ?")
                .arg(columns.join(QStringLiteral(", ")), t.table));
    }
    // The inner join leaves out a position whose price list has no head row, since NaturalJN and
    // SperreJN come from the head. Sorting by AbMenge within a list puts its quantity steps in
    // rising order.
    addLoader(registry, QStringLiteral("zrp_ArtikelstammPreislisten"),
        QStringLiteral("SELECT p.PreislisteID, p.AbMenge, p.BisMenge, p.Preis, p.Rabatt, k.NaturalJN, k.SperreJN "
                       "FROM Preislistenposition p JOIN Preislistenkopf k ON k.Mandant = p.Mandant "
                       "AND k.PreislisteID = p.PreislisteID WHERE p.Mandant = ? AND p.ArtikelNr = ? "
                       "ORDER BY p.PreislisteID, p.AbMenge"));

    // Every article a supplier delivers, blocked supplier articles included, with the currency's
    // name of its price.
    registry.add(kOwner, QStringLiteral("zrp_ArtikelstammLieferant"),
        { mandant(),
            { QStringLiteral("@LieferantID"), QMetaType::QString, {}, QStringLiteral("ArtikelstammLieferant.LieferantID") } },
        [](db::Database& db, const db::Params& p) {
            // The LEFT JOIN keeps a supplier article whose currency is unset or unknown, with
            // Waehrung Null. SperreJN is returned and not filtered on, so the caller can tell the
            // blocked rows apart.
            return db.query(
                QStringLiteral("SELECT s.ArtikelNr, s.ArtikelNrLieferant, s.ArtikelbezkurzLieferant, s.Minbestellmenge, "
                               "s.Maxbestellmenge, s.Preis, w.Waehrung, s.SperreJN FROM ArtikelstammLieferant s "
                               "LEFT JOIN Waehrungen w ON w.Mandant = s.Mandant AND w.WaehrungsID = s.WaehrungsID "
                               "WHERE s.Mandant = ? AND s.LieferantID = ? ORDER BY s.ArtikelNr"),
                { p.int32(QStringLiteral("Mandant")), p.text(QStringLiteral("LieferantID")) });
        });

    // Stores an article's last purchase order in its purchase data (the stock commit of a
    // receipt against the order, and the order's save); an article without purchase data keeps
    // none.
    registry.add(kOwner, QStringLiteral("zrp_ArtikelstammEinkaufLetzteBestellung"),
        { mandant(), { QStringLiteral("@ArtikelNr"), QMetaType::QString, {}, QStringLiteral("ArtikelstammEinkauf.ArtikelNr") },
            { QStringLiteral("@BestellNr"), QMetaType::LongLong }, { QStringLiteral("@Bestellwert"), QMetaType::Double },
            { QStringLiteral("@Rechnungswert"), QMetaType::Double }, { QStringLiteral("@Gewicht"), QMetaType::Double } },
        [](db::Database& db, const db::Params& p) {
            // The figures of a real purchase: none negative (22), none beyond what the columns keep (130).
            const QVariant nr = p.value(QStringLiteral("BestellNr"));
            // Null is tested before the number is read as an integer: a missing order number is
            // allowed and is later stored as Null. Zero passes too, as only values below 0 are
            // refused.
            bool negativ = !db::values::isNull(nr) && p.integer(QStringLiteral("BestellNr")) < 0;
            bool zuGross = false;
            // The loop runs through all three figures even after a bad one, because a figure that
            // is too large decides the message. With Bestellwert -5 and a Gewicht beyond the limit
            // both flags are set and kMeldungZuGross is reported, not 22.
            for (const char* name : { "Bestellwert", "Rechnungswert", "Gewicht" }) {
                // A Null figure is skipped, so it neither refuses the call nor counts as zero.
                if (db::values::isNull(p.value(QLatin1String(name))))
                    continue;
                const Decimal w = p.decimal(QLatin1String(name));
                negativ = negativ || w < Decimal();
                zuGross = zuGross || !services::modTextfeldFormatierung::BetragHaltbar(w);
            }
            // Thrown before the unit of work is opened, so bad figures are refused without a
            // query.
            if (negativ || zuGross)
                throw db::Refusal(zuGross ? services::modTextfeldFormatierung::kMeldungZuGross : 22,
                    QStringLiteral("zrp_ArtikelstammEinkaufLetzteBestellung: the last purchase of article %1 is not stored.")
                        .arg(db::quotedValue(p.text(QStringLiteral("ArtikelNr")))));
            // Only of an article that exists, of a client company that exists (an article without
            // purchase data keeps none).
            const qint32 m = p.int32(QStringLiteral("Mandant"));
            const QString artikel = p.text(QStringLiteral("ArtikelNr"));
            // Both existence checks and the update run in one unit of work. A refusal leaves the
            // lambda before commit() and before the update has run.
            db::UnitOfWork unit(db);
            if (db::values::isNull(unit.scalar(QStringLiteral("SELECT 1 FROM Mandantenstamm WHERE Mandant = ?"), { m })))
                throw db::Refusal(kMeldungMandantFehlt,
                    QStringLiteral("zrp_ArtikelstammEinkaufLetzteBestellung: client company %1 does not exist.").arg(m));
            // Checked after the client company, so with both missing the message names the client
            // company (1482) and not the article (1493).
            if (db::values::isNull(unit.scalar(
                    QStringLiteral("SELECT 1 FROM Artikelstamm WHERE Mandant = ? AND ArtikelNr = ?"), { m, artikel })))
                throw db::Refusal(kMeldungArtikelFehlt,
                    QStringLiteral("zrp_ArtikelstammEinkaufLetzteBestellung: article %1 does not exist for client company %2.")
                        .arg(db::quotedValue(artikel))
                        .arg(m));
            // All four columns are overwritten together, so a Null argument clears the earlier
            // value instead of keeping it. The number of changed rows is not looked at: an article
            // without a purchase row matches nothing, no row is inserted, and the call still
            // succeeds.
            unit.exec(QStringLiteral("UPDATE ArtikelstammEinkauf SET LetzteBestellNr = ?, LetzterBestellwert = ?, "
                                     "LetzterRechnungswert = ?, Gewicht = ? WHERE Mandant = ? AND ArtikelNr = ?"),
                { p.value(QStringLiteral("BestellNr")), p.value(QStringLiteral("Bestellwert")),
                    p.value(QStringLiteral("Rechnungswert")), p.value(QStringLiteral("Gewicht")),
                    p.int32(QStringLiteral("Mandant")), p.text(QStringLiteral("ArtikelNr")) });
            unit.commit();
            // The procedure has no result to show, so the caller gets an empty row set.
            return db::RowSet();
        });
}

} // namespace tarvik::articles::artikelstamm
