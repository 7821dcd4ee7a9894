/*
 * Registers the two line lists of a bill under their procedure names, each call turning its four
 * parameters into a key and passing it to the matching query of modStueckliste.
 */
#include "articles/stueckliste/procedures.h"

#include "articles/stueckliste/modStueckliste.h"
#include "db/Database.h"
#include "db/Procedures.h"

namespace tarvik::articles {

namespace {

const QString kOwner = QStringLiteral("articles");

// Overwrites all defaults of Schluessel, so version 1 and variant "A" do not stand in here for a
// parameter.
modStueckliste::Schluessel schluessel(const db::Params& p)
{
    modStueckliste::Schluessel key;
    key.mandant = p.int32(QStringLiteral("Mandant"));
    key.nummer = p.text(QStringLiteral("StuecklistenNr"));
    key.version = p.int32(QStringLiteral("Version"));
    key.variante = p.text(QStringLiteral("Variante"));
    return key;
}

QList<db::ParamDecl> parameter()
{
    // Both procedures share this declaration. The names carry "@" here but are read without it in
    // schluessel(), so a renamed parameter has to change in both places.
    return { { QStringLiteral("@Mandant"), QMetaType::Int },
        { QStringLiteral("@StuecklistenNr"), QMetaType::QString, {}, QStringLiteral("Stuecklistenkopf.StuecklistenNr") },
        { QStringLiteral("@Version"), QMetaType::Int },
        { QStringLiteral("@Variante"), QMetaType::QString, {}, QStringLiteral("Stuecklistenkopf.Variante") } };
}

} // namespace

void registerStuecklistenProcedures(db::ProcedureRegistry& registry)
{
    registry.add(kOwner, QStringLiteral("zrp_Stuecklistenpositionen"), parameter(),
        [](db::Database& db, const db::Params& p) { return modStueckliste::Positionen(db, schluessel(p)); });
    registry.add(kOwner, QStringLiteral("zrp_StuecklistenArbeitsplaene"), parameter(),
        [](db::Database& db, const db::Params& p) { return modStueckliste::Arbeitsschritte(db, schluessel(p)); });
}

} // namespace tarvik::articles
