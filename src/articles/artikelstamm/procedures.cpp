#include "articles/artikelstamm/procedures.h"

#include "db/Database.h"
#include "db/Procedures.h"

namespace tarvik::articles::artikelstamm {

namespace {

const QString kOwner = QStringLiteral("articles");

QList<db::ParamDecl> artikelParams()
{
    return { { QStringLiteral("@Mandant"), QMetaType::Int },
        { QStringLiteral("@ArtikelNr"), QMetaType::QString, {}, QStringLiteral("Artikelstamm.ArtikelNr") } };
}

// A loader: `select` with the client company and the article number bound in this order.
void addLoader(db::ProcedureRegistry& registry, const QString& name, const QString& select)
{
    registry.add(kOwner, name, artikelParams(), [select](db::Database& db, const db::Params& p) {
        return db.query(select, { p.integer(QStringLiteral("Mandant")), p.text(QStringLiteral("ArtikelNr")) });
    });
}

// The tabs' satellite tables: one row per article, read with these columns.
struct Satellit {
    const char* procedure;
    const char* table;
    const char* columns;
};
constexpr Satellit kSatelliten[] = {
    { "zrp_Artikeleinkauf", "ArtikelstammEinkauf",
        "EinkaufskontoID, LieferantID, LagerID, WarenpruefungJN, WarenklasseID, WarenhauptgruppeID, WarenuntergruppeID, "
        "Unterlieferung, Ueberlieferung, LetzteBestellNr, LetzterBestellwert, Gewicht" },
    { "zrp_Artikelverkauf", "ArtikelstammVerkauf",
        "KostentraegerID, KostenstelleID, ErloeskontoID, ProvisionsfaehigJN, StatistikJN, BonusJN, NaturalrabattJN, MusterJN, "
        "GebindeID, VerkaufsgruppeID, Verpackungseinheit, VKPreisAbWerk, VKPreisFreiHaus, VKPreis1, VKPreis2, VKPreis3, "
        "VKPreis4, NaturalArtikelNr, NaturalAbMenge, Naturalmenge, NaturalPreis, LetzteAuftragsNr, LetzterAuftragswert, "
        "Gewicht" },
    { "zrp_Artikellager", "ArtikelstammLager",
        "ChargeJN, ChargenschluesselID, StandortID, LagerID, LagerbereichID, DispoJN, DispositionsschluesselID, "
        "Mindestbestand, Maximalbestand, Meldebestand, LagerklasseID, LagerhauptgruppeID, LageruntergruppeID" },
    { "zrp_Artikelpackmittel", "ArtikelstammPackmittel",
        "VerpackungsID, PackmittelID, MengeProVerpackung, GesamtgewichtVerpackung, AnzahlLagen, MengeProLage, "
        "MengeProPackmittel, GesamtgewichtPackmittel" },
    { "zrp_Artikelsicherheit", "ArtikelstammSicherheit",
        "GGVSID, SondervorschrifID, GefahrstoffkennzeichenID, GefahrzettelID, Satzbau" },
};

} // namespace

void registerProcedures(db::ProcedureRegistry& registry)
{
    addLoader(registry, QStringLiteral("zrp_Artikelsprache"),
        QStringLiteral("SELECT f.SpracheID, s.Sprache, f.FremdBezKurz, f.FremdBezLang FROM ArtikelstammFremdSprache f "
                       "LEFT JOIN Sprachen s ON s.Mandant = f.Mandant AND s.SpracheID = f.SpracheID "
                       "WHERE f.Mandant = ? AND f.ArtikelNr = ? ORDER BY f.SpracheID"));
    for (const Satellit& t : kSatelliten)
        addLoader(registry, QString::fromLatin1(t.procedure),
            QStringLiteral("SELECT %1 FROM %2 WHERE Mandant = ? AND ArtikelNr = ?")
                .arg(QString::fromLatin1(t.columns), QString::fromLatin1(t.table)));
    addLoader(registry, QStringLiteral("zrp_ArtikelstammPreislisten"),
        QStringLiteral("SELECT p.PreislisteID, p.AbMenge, p.BisMenge, p.Preis, p.Rabatt, k.NaturalJN, k.SperreJN "
                       "FROM Preislistenposition p JOIN Preislistenkopf k ON k.Mandant = p.Mandant "
                       "AND k.PreislisteID = p.PreislisteID WHERE p.Mandant = ? AND p.ArtikelNr = ? "
                       "ORDER BY p.PreislisteID, p.AbMenge"));
}

} // namespace tarvik::articles::artikelstamm
