#include "shell/menu/procedures.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Procedures.h"
#include "db/Refusal.h"
#include "db/RowSet.h"
#include "services/modMenue.h"
#include "shell/menu/MenuKeys.h"
#include "shell/menu/MenuRows.h"

namespace tarvik::shell {

namespace {

// "m.DE, m.GB, ...": the caption columns of the menu table, from the fixed list of codes.
QString captionColumns()
{
    QString s;
    for (const QString& code : MenuKeys::languageCodes())
        s += QStringLiteral(", m.") + code;
    return s;
}

// The person's entries with their captions and the person's flags, shortcut, icon and tool-bar
// settings, for a condition on the menu table.
QString personEntries(const QString& where)
{
    return QStringLiteral("SELECT m.keyName") + captionColumns()
        + QStringLiteral(", p.AenderungsgrundJN, p.bolBold, p.AktiviertJN, p.SichtbarJN, p.InNaviJN, p.KeyCode, "
                         "p.bolSTRG, p.bolAlt, p.Pfad, p.Dateiname, p.Blob, p.cBar, p.cBarText, p.cBarIndex "
                         "FROM Menue m JOIN MenuePersonal p ON p.keyName = m.keyName "
                         "WHERE p.Mandant = ? AND p.PersonalID = ? AND (")
        + where + QStringLiteral(") ORDER BY m.Reihenfolge, m.keyName");
}

QList<db::ParamDecl> personParams()
{
    return { { QStringLiteral("@keyStruktur"), QMetaType::QString, {}, QStringLiteral("MenueStruktur.keyStruktur") },
        { QStringLiteral("@PersonalID"), QMetaType::Int }, { QStringLiteral("@Mandant"), QMetaType::Int } };
}

qint32 mandantOf(const db::Params& p)
{
    return p.int32(QStringLiteral("Mandant"));
}

qint32 personOf(const db::Params& p)
{
    return p.int32(QStringLiteral("PersonalID"));
}

// The refusals of the writing menu procedures.
constexpr qint32 kMeldungPersonFehlt = 1481;
constexpr qint32 kMeldungGruppeFehlt = 1487;
constexpr qint32 kMeldungArtFehlt = 1488;

// The key text of a group by its number; throws when there is no such group.
QString groupKey(db::Database& db, qint64 keyId)
{
    const QVariant key = db.scalar(QStringLiteral("SELECT keyStruktur FROM MenueStruktur WHERE keyID = ?"), { keyId });
    if (db::values::isNull(key))
        throw db::Refusal(kMeldungGruppeFehlt, QStringLiteral("There is no menu group %1.").arg(keyId));
    return key.toString();
}

// Rows are written only for a person of the client company.
void personMustExist(db::Database& db, const db::Params& p, const char* procedure)
{
    if (db::values::isNull(db.scalar(
            QStringLiteral("SELECT 1 FROM Personalstamm WHERE Mandant = ? AND PersonalID = ?"), { mandantOf(p), personOf(p) })))
        throw db::Refusal(kMeldungPersonFehlt,
            QStringLiteral("%1: person %2 does not exist for client company %3.")
                .arg(QLatin1String(procedure))
                .arg(personOf(p))
                .arg(mandantOf(p)));
}

} // namespace

void registerMenuProcedures(db::ProcedureRegistry& registry)
{
    const QString owner = QStringLiteral("shell");

    // The main menu groups in their order.
    registry.add(owner, QStringLiteral("zrp_MenueStruktur"), {}, [](db::Database& db, const db::Params&) {
        return db.query(QStringLiteral("SELECT * FROM MenueStruktur ORDER BY Reihenfolge, keyID"));
    });

    // The person's items of a group.
    registry.add(owner, QStringLiteral("zrp_MenueStrukturEbene1"), personParams(), [](db::Database& db, const db::Params& p) {
        return db.query(personEntries(QStringLiteral("m.keyStruktur = ?")),
            { mandantOf(p), personOf(p), p.text(QStringLiteral("keyStruktur")) });
    });

    // The person's entries under a key: a group's items, or an item's sub-items.
    registry.add(owner, QStringLiteral("zrp_MenueStrukturPositionenAnlegenBearbeitenEbene1"), personParams(),
        [](db::Database& db, const db::Params& p) {
            const QString key = p.text(QStringLiteral("keyStruktur"));
            return db.query(
                personEntries(QStringLiteral("m.keyStruktur = ? OR m.keyParent = ?")), { mandantOf(p), personOf(p), key, key });
        });

    // The person's sub-items of an entry (the second level of the navigation).
    registry.add(owner, QStringLiteral("zrp_MenueStrukturPositionenAnlegenBearbeitenEbene2"), personParams(),
        [](db::Database& db, const db::Params& p) {
            return db.query(personEntries(QStringLiteral("m.keyParent = ?")),
                { mandantOf(p), personOf(p), p.text(QStringLiteral("keyStruktur")) });
        });

    // The menu rows of a new person, from the defaults of the menu table.
    registry.add(owner, QStringLiteral("zrp_MenuePersonalAnlegen"),
        { { QStringLiteral("@Mandant"), QMetaType::Int }, { QStringLiteral("@PersonalID"), QMetaType::Int },
            { QStringLiteral("@Anwender"), QMetaType::QString, {}, QStringLiteral("MenuePersonal.Anwender") } },
        [](db::Database& db, const db::Params& p) {
            personMustExist(db, p, "zrp_MenuePersonalAnlegen");
            MenuRows::create(db, mandantOf(p), personOf(p), p.text(QStringLiteral("Anwender")));
            return db::RowSet();
        });

    // A person's rows of one group (by its number), where missing.
    registry.add(owner, QStringLiteral("zrp_PersonalMenueAnlegen"),
        { { QStringLiteral("@keyMenueID"), QMetaType::Int }, { QStringLiteral("@Mandant"), QMetaType::Int },
            { QStringLiteral("@PersonalID"), QMetaType::Int },
            { QStringLiteral("@User"), QMetaType::QString, {}, QStringLiteral("MenuePersonal.Anwender") } },
        [](db::Database& db, const db::Params& p) {
            const QString group = groupKey(db, p.integer(QStringLiteral("keyMenueID")));
            personMustExist(db, p, "zrp_PersonalMenueAnlegen");
            MenuRows::create(db, mandantOf(p), personOf(p), p.text(QStringLiteral("User")), group);
            return db::RowSet();
        });

    // A person's rows of one group for the menu-rights editor: each item followed by its
    // sub-items, with the captions, the flags, shortcut, icon and tool-bar settings; Ebene 1
    // for items, 2 for sub-items.
    registry.add(owner, QStringLiteral("zrp_MenuePersonalAnzeigen"),
        { { QStringLiteral("@Mandant"), QMetaType::Int }, { QStringLiteral("@PersonalID"), QMetaType::Int },
            { QStringLiteral("@keyMenueID"), QMetaType::Int } },
        [](db::Database& db, const db::Params& p) {
            const QString group = groupKey(db, p.integer(QStringLiteral("keyMenueID")));
            const QString sql = QStringLiteral("SELECT m.keyName") + captionColumns()
                + QStringLiteral(", m.keyParent, CASE WHEN m.keyParent IS NULL THEN 1 ELSE 2 END AS Ebene, "
                                 "p.Mandant, p.PersonalID, p.AktiviertJN, p.AenderungsgrundJN, p.SichtbarJN, "
                                 "p.InNaviJN, p.bolBold, p.bolSTRG, p.bolAlt, p.KeyCode, p.Pfad, p.Dateiname, "
                                 "p.Blob, p.cBar, p.cBarText, p.cBarIndex "
                                 "FROM Menue m JOIN MenuePersonal p ON p.keyName = m.keyName "
                                 "LEFT JOIN Menue i ON i.keyName = m.keyParent "
                                 "WHERE p.Mandant = ? AND p.PersonalID = ? AND (m.keyStruktur = ? OR i.keyStruktur = ?) "
                                 "ORDER BY COALESCE(i.Reihenfolge, m.Reihenfolge), COALESCE(i.keyName, m.keyName), "
                                 "CASE WHEN m.keyParent IS NULL THEN 0 ELSE 1 END, m.Reihenfolge, m.keyName");
            return db.query(sql, { mandantOf(p), personOf(p), group, group });
        });

    // Saves one of a person's rows from the menu-rights editor.
    registry.add(owner, QStringLiteral("zrp_MenuePersonalBearbeiten"),
        { { QStringLiteral("@keyName"), QMetaType::QString, {}, QStringLiteral("MenuePersonal.keyName") },
            { QStringLiteral("@Mandant"), QMetaType::Int }, { QStringLiteral("@PersonalID"), QMetaType::Int },
            { QStringLiteral("@SichtbarJN"), QMetaType::Bool }, { QStringLiteral("@AenderungJN"), QMetaType::Bool },
            { QStringLiteral("@AktiviertJN"), QMetaType::Bool }, { QStringLiteral("@InNaviJN"), QMetaType::Bool },
            { QStringLiteral("@bolBold"), QMetaType::Bool }, { QStringLiteral("@bolSTRG"), QMetaType::Bool },
            { QStringLiteral("@bolAlt"), QMetaType::Bool }, { QStringLiteral("@bolToolbar"), QMetaType::Bool },
            { QStringLiteral("@cBarText"), QMetaType::QString, {}, QStringLiteral("MenuePersonal.cBarText") },
            { QStringLiteral("@cBarIndex"), QMetaType::Int },
            { QStringLiteral("@pfad"), QMetaType::QString, {}, QStringLiteral("MenuePersonal.Pfad") },
            { QStringLiteral("@dateiname"), QMetaType::QString, {}, QStringLiteral("MenuePersonal.Dateiname") },
            { QStringLiteral("@keycode"), QMetaType::Int },
            { QStringLiteral("@User"), QMetaType::QString, {}, QStringLiteral("MenuePersonal.AenderungsAnwender") } },
        [](db::Database& db, const db::Params& p) {
            // A row of a person (and client company) that exists, as the menu reset refuses it;
            // a key the person has no row of is refused by the save.
            personMustExist(db, p, "zrp_MenuePersonalBearbeiten");
            MenuRows::save(db, mandantOf(p), personOf(p), p.text(QStringLiteral("keyName")),
                services::modMenue::menuRowFromParams(p), p.text(QStringLiteral("User")));
            return db::RowSet();
        });

    // Resets a person's menu to the defaults (kind 1, the only kind there is).
    registry.add(owner, QStringLiteral("zrp_MenueBarSetDefault"),
        { { QStringLiteral("@Art"), QMetaType::Int }, { QStringLiteral("@Mandant"), QMetaType::Int },
            { QStringLiteral("@PersonalID"), QMetaType::Int },
            { QStringLiteral("@User"), QMetaType::QString, {}, QStringLiteral("MenuePersonal.AenderungsAnwender") } },
        [](db::Database& db, const db::Params& p) {
            const qint64 art = p.integer(QStringLiteral("Art"));
            if (art != 1)
                throw db::Refusal(kMeldungArtFehlt, QStringLiteral("There is no menu reset of kind %1.").arg(art));
            personMustExist(db, p, "zrp_MenueBarSetDefault");
            MenuRows::resetToDefault(db, mandantOf(p), personOf(p), p.text(QStringLiteral("User")));
            return db::RowSet();
        });

    // The highest tool-bar position the person uses (Null when there is no button).
    registry.add(owner, QStringLiteral("zrp_MenueMaxPosOnIndex"),
        { { QStringLiteral("@Mandant"), QMetaType::Int }, { QStringLiteral("@PersonalID"), QMetaType::Int } },
        [](db::Database& db, const db::Params& p) {
            return db.query(QStringLiteral("SELECT MAX(cBarIndex) AS MaxPos FROM MenuePersonal "
                                           "WHERE Mandant = ? AND PersonalID = ? AND cBar = 1"),
                { mandantOf(p), personOf(p) });
        });
}

} // namespace tarvik::shell
