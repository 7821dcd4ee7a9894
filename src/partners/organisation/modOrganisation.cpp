/*
 * Holds the rules for creating client companies, sites, delivery addresses and persons, and for
 * log-in names and passwords. The routines ending in Neu pass settings and hooks to one shared
 * save; the hooks run inside its unit of work, so an exception from them undoes the row as well. A
 * new client company goes from its hook through a stored procedure to MandantEinrichten, which
 * copies base rows and then runs the registered steps. Those steps are the only shared state here,
 * kept in one map behind one mutex.
 */
#include "partners/organisation/modOrganisation.h"

#include "core/PasswordHash.h"
#include "core/Session.h"
#include "db/ConnectionLimits.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Migrations.h"
#include "db/NumberRanges.h"
#include "db/TableCursor.h"
#include "db/UnitOfWork.h"
#include "partners/organisation/Einstellungen.h"
#include "services/modMenue.h"

#include <QDateTime>
#include <QMutex>
#include <map>

namespace tarvik::partners::modOrganisation {

using services::frame::ColumnValues;
using services::frame::RecordRows;
using services::frame::SaveHooks;
using services::frame::SaveOutcome;
using services::frame::SaveRequest;

namespace {

// Created on first use, as is the map below, so a step can be registered during static
// initialisation of another source file without depending on the order.
QMutex& schritteSperre()
{
    static QMutex m;
    return m;
}

// Hold schritteSperre() while using the returned reference. The map is sorted by name, and that
// sorting is what gives the steps their running order.
std::map<QString, Einrichtungsschritt>& schritte()
{
    static std::map<QString, Einrichtungsschritt> s;
    return s;
}

// Position of a column name, letter case ignored, or -1. The callers rely on -1 to tell a missing
// column from the first one, which is 0.
int spalte(const QStringList& columns, const QString& name)
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Copies the rows of the first client company in one data file for `mandant`.
void GrundzeilenKopieren(
    db::UnitOfWork& unit, const QFileInfo& datei, qint32 mandant, const QString& anwender, const QDateTime& jetzt)
{
    db::Database& d = unit.db();
    const db::BaseData::Table daten = db::BaseData::parse(db::BaseData::read(datei.filePath()));
    const int mandantPos = spalte(daten.columns, QStringLiteral("Mandant"));
    if (mandantPos < 0)
        return; // a table all client companies share
    QList<QVariantList> zeilen;
    // A row too short to reach the Mandant column yields an invalid value here and is skipped like
    // one with an empty Mandant.
    for (const QVariantList& z : daten.rows)
        if (!db::values::isNull(z.value(mandantPos))
            && z.value(mandantPos).toString().trimmed() == QString::number(kErsterMandant))
            zeilen.append(z);
    if (zeilen.isEmpty())
        return;

    const QString tabelle = d.tableName(db::BaseData::tableOf(datei));
    // Number ranges go through NumberRanges::write instead of a plain insert, which would skip a
    // range that exists already. A missing start value counts as 0.
    if (tabelle.compare(QLatin1String("Nummernkreise"), Qt::CaseInsensitive) == 0) {
        const int schluessel = spalte(daten.columns, QStringLiteral("Schluessel"));
        const int wert = spalte(daten.columns, QStringLiteral("WertVon"));
        for (const QVariantList& z : std::as_const(zeilen))
            db::NumberRanges::write(unit, mandant, z.value(schluessel).toString(),
                db::values::isNull(z.value(wert)) ? 0 : z.value(wert).toLongLong());
        return;
    }

    // The file's columns by the table's own names (the names come from the catalogue).
    const QStringList bekannt = d.columns(tabelle);
    // Takes one entry per file column in the file's order, so a position in the file, such as
    // mandantPos, is valid in `spalten` too. An unknown column stops the set-up instead of being
    // dropped silently.
    QStringList spalten;
    for (const QString& c : daten.columns) {
        const int p = spalte(bekannt, c);
        if (p < 0)
            throw db::DbError(
                db::ErrorCategory::Other, QStringLiteral("%1: table %2 has no column %3.").arg(datei.fileName(), tabelle, c));
        spalten.append(bekannt.at(p));
    }
    // The creating user and date of the new client company's rows.
    const int anlagePos
        = spalte(bekannt, QStringLiteral("DatumAnlage")) >= 0 ? spalte(spalten, QStringLiteral("DatumAnlage")) : -2;
    const int anwenderPos = spalte(bekannt, QStringLiteral("Anwender")) >= 0 ? spalte(spalten, QStringLiteral("Anwender")) : -2;
    // The positions have three cases: -2 when the table has no such column, -1 when only the file
    // lacks it, otherwise the place in the file. Only -1 adds a column, at the end and with the
    // date before the user; the values below must be appended in the same order.
    if (anlagePos == -1)
        spalten.append(bekannt.at(spalte(bekannt, QStringLiteral("DatumAnlage"))));
    if (anwenderPos == -1)
        spalten.append(bekannt.at(spalte(bekannt, QStringLiteral("Anwender"))));

    const QStringList schluessel = d.primaryKey(tabelle);
    QList<int> schluesselPos;
    QStringList bedingungen;
    for (const QString& k : schluessel) {
        // Positions and conditions are collected in the same order, so the values later bind to
        // the right question marks. A key column that is absent from the insert gives -1.
        schluesselPos.append(spalte(spalten, k));
        bedingungen.append(k + QStringLiteral(" = ?"));
    }
    QStringList marken;
    for (int i = 0; i < spalten.size(); ++i)
        marken.append(QStringLiteral("?"));
    const QString vorhanden
        = QStringLiteral("SELECT 1 FROM ") + tabelle + QStringLiteral(" WHERE ") + bedingungen.join(QStringLiteral(" AND "));
    const QString einfuegen = QStringLiteral("INSERT INTO ") + tabelle + QStringLiteral(" (") + spalten.join(QStringLiteral(", "))
        + QStringLiteral(") VALUES (") + marken.join(QStringLiteral(", ")) + QStringLiteral(")");

    // Each row is taken by value because it is changed before it is written; the list itself stays
    // as read.
    for (QVariantList z : std::as_const(zeilen)) {
        // Brings the row to exactly the file's column count. With four file columns, a row of
        // three gets a null and a row of six loses two; an appended date then lands at index 4,
        // where its column was added.
        while (z.size() < daten.columns.size())
            z.append(QVariant());
        z = z.mid(0, daten.columns.size());
        // Has to happen before the key is read below, or the lookup would find the first client
        // company's own row and skip every copy.
        z[mandantPos] = mandant;
        if (anlagePos >= 0)
            z[anlagePos] = jetzt;
        if (anwenderPos >= 0)
            z[anwenderPos] = anwender;
        if (anlagePos == -1)
            z.append(jetzt);
        if (anwenderPos == -1)
            z.append(anwender);
        // The lookup needs a value for each key column. Where the table has no primary key, or
        // part of it is not supplied, the row is inserted without looking.
        if (!schluessel.isEmpty() && !schluesselPos.contains(-1)) {
            QVariantList k;
            for (int p : std::as_const(schluesselPos))
                k.append(z.at(p));
            if (!db::values::isNull(unit.scalar(vorhanden, k)))
                continue;
        }
        unit.exec(einfuegen, z);
    }
}

// Reads a database number as 32 bits; null becomes 0.
qint32 i32(const QVariant& v)
{
    return qint32(v.toLongLong());
}

// The one way by which all the creating routines save. What differs between them comes in through
// the settings and the hooks.
SaveOutcome Neu(Session& session, db::Database& db, const services::frame::WindowSettings& settings, const ColumnValues& werte,
    const SaveHooks& hooks)
{
    RecordRows rows(session, db, settings, true);
    SaveRequest request;
    request.neu = true;
    request.values = werte;
    return rows.save(request, hooks);
}

} // namespace

void EinrichtungsschrittHinzufuegen(const QString& name, Einrichtungsschritt schritt)
{
    QMutexLocker lock(&schritteSperre());
    // Assignment through the index replaces a step of the same name, so registering twice does not
    // run it twice.
    schritte()[name] = std::move(schritt);
}

void EinrichtungsschrittEntfernen(const QString& name)
{
    QMutexLocker lock(&schritteSperre());
    schritte().erase(name);
}

void MandantEinrichten(db::UnitOfWork& unit, qint32 mandant, const QString& anwender, const QString& root)
{
    // Rejects 0 and negative numbers before any query. The row of the client company must exist
    // already, so the set-up can only follow its insert.
    if (mandant <= 0)
        throw db::DbError(db::ErrorCategory::Other, QStringLiteral("A client company needs a number above 0."));
    // Only a client company that has its row is set up. Its row is locked for the set-up, so a
    // second set-up of the same number waits for the first and then finds its rows there.
    if (unit.query(QStringLiteral("SELECT Mandant FROM Mandantenstamm WHERE Mandant = ?") + unit.db().dialect().forUpdate(),
                { mandant })
            .isEmpty())
        throw db::DbError(db::ErrorCategory::Other, QStringLiteral("The client company %1 does not exist.").arg(mandant));
    // Taken once, so that all rows copied in one set-up carry the same creation time.
    const QDateTime jetzt = QDateTime::currentDateTime();
    for (const QFileInfo& datei : db::BaseData(root).files())
        GrundzeilenKopieren(unit, datei, mandant, anwender, jetzt);
    // The steps are copied under the lock and run after it is released. A step that adds or
    // removes a step would otherwise wait for itself, since the mutex is not recursive; such a
    // change takes effect at the next set-up.
    std::map<QString, Einrichtungsschritt> liste;
    {
        QMutexLocker lock(&schritteSperre());
        liste = schritte();
    }
    // QString order compares code units, so a step named "Zoll" runs before one named "artikel".
    // An exception from a step ends the loop and goes to the caller.
    for (const auto& [name, schritt] : liste)
        schritt(unit, mandant, anwender);
}

void MandantAnlegen(db::Database& db, qint32 mandant, const QString& anwender)
{
    db.call(QStringLiteral("zrp_MandantAnlegen"),
        { { QStringLiteral("@Mandant"), mandant }, { QStringLiteral("@Anwender"), anwender } });
}

void MenuePersonalAnlegen(db::Database& db, qint32 mandant, qint32 personalId, const QString& anwender)
{
    db.call(QStringLiteral("zrp_MenuePersonalAnlegen"),
        { { QStringLiteral("@Mandant"), mandant }, { QStringLiteral("@PersonalID"), personalId },
            { QStringLiteral("@Anwender"), anwender } });
}

// Surrounding blanks do not count, and an empty name is free, so several persons may be without a
// log-in name.
bool LoginNameFrei(db::Database& db, qint32 mandant, const QString& loginName, const QVariant& personalId)
{
    const QString name = loginName.trimmed();
    if (name.isEmpty())
        return true;
    const bool neu = !personalId.isValid() || personalId.isNull();
    // A new person is bound as -1, not as null: in SQL a comparison with null is never true, so
    // the query would find nobody and every name would look free. Column and parameter go through
    // the same folding, which makes "Meier" and "MEIER" equal.
    const QVariant anderer = db.scalar(
        QStringLiteral("SELECT 1 FROM Personalstamm WHERE Mandant = ? AND %1 = %2 AND PersonalID <> ?")
            .arg(db::folded(db.dialect(), QStringLiteral("LoginName")), db::folded(db.dialect(), QStringLiteral("?"))),
        { mandant, name, neu ? QVariant(qint64(-1)) : QVariant(personalId.toLongLong()) });
    return db::values::isNull(anderer);
}

bool KennwortSetzenErlaubt(const Session& session, db::Database& db, qint32 mandant, const QVariant& personalId)
{
    const bool neu = !personalId.isValid() || personalId.isNull();
    // Person and client company must both match, since the id alone is not taken as proof. A
    // session whose person id is 0 never counts as the owner.
    if (!neu && mandant == session.lngMandant && personalId.toLongLong() == session.lngPersonalID && session.lngPersonalID != 0)
        return true;
    // The right is looked up for the logged-in person in their own client company, not in
    // `mandant`.
    return services::modMenue::Administrator(db, session.lngMandant, session.lngPersonalID);
}

// The typed text wins over the stored value. With an empty entry, a stored "x" comes back as "x"
// for a changed person, while a new person or a null stored value gives no result, which the
// caller must handle.
std::optional<QString> KennwortSpeichern(const QString& eingabe, const QVariant& gespeichert, bool neu)
{
    if (!eingabe.isEmpty())
        return PasswordHash::hash(eingabe);
    if (neu || db::values::isNull(gespeichert))
        return std::nullopt;
    return gespeichert.toString();
}

void PersonVorSpeichern(db::UnitOfWork& unit, db::TableCursor& row, const QString& kennwortHash)
{
    const qint32 mandant = i32(row.value(QStringLiteral("Mandant")));
    const QString name = row.value(QStringLiteral("LoginName")).toString();
    // Asked again inside the unit of work although the window has checked already: another user
    // may have taken the name in between, and saves without a window have no earlier check.
    if (!LoginNameFrei(unit.db(), mandant, name, row.value(QStringLiteral("PersonalID"))))
        throw db::DbError(
            db::ErrorCategory::Integrity, QStringLiteral("The log-in name is taken by another person of the client company."));
    if (!kennwortHash.isEmpty())
        row.setValue(QStringLiteral("LoginKennwort"), kennwortHash);
}

void PersonNachSpeichern(db::UnitOfWork& unit, db::TableCursor& row, bool neu, const QString& anwender)
{
    // A changed person keeps the menu rows as they are; creating the defaults belongs to the first
    // save only.
    if (neu)
        MenuePersonalAnlegen(
            unit.db(), i32(row.value(QStringLiteral("Mandant"))), i32(row.value(QStringLiteral("PersonalID"))), anwender);
}

void MandantNachSpeichern(db::UnitOfWork& unit, db::TableCursor& row, bool neu, const QString& anwender)
{
    if (!neu)
        return;
    try {
        // Works only after the new row was written in the same unit of work, because the set-up
        // looks for that row and refuses a number without one.
        MandantAnlegen(unit.db(), i32(row.value(QStringLiteral("Mandant"))), anwender);
        // The new client's base rows came in bulk: statistics for the query planner (SQLite).
        unit.db().analyze();
    } catch (const db::DbError& e) {
        // A refused base row is a failed set-up, not a key the person could mend.
        if (e.category() == db::ErrorCategory::Integrity)
            throw db::DbError(db::ErrorCategory::Other, e.description(), e.nativeCode());
        // Errors of other categories go on unchanged, with their original type and content.
        throw;
    }
}

SaveOutcome MandantNeu(Session& session, db::Database& db, const ColumnValues& werte)
{
    const services::frame::WindowSettings settings = organisation::Firmenstamm();
    SaveHooks hooks;
    // Copied into a local so that the hook holds its own text and does not refer to the session.
    const QString anwender = session.strAnwender;
    hooks.after
        = [anwender](db::UnitOfWork& unit, db::TableCursor& row, bool neu) { MandantNachSpeichern(unit, row, neu, anwender); };
    return Neu(session, db, settings, werte, hooks);
}

SaveOutcome StandortNeu(Session& session, db::Database& db, qint32 mandant, const ColumnValues& werte)
{
    services::frame::WindowSettings settings = organisation::Standorte();
    // Sets the client company on this call's own copy of the settings; the save takes it from
    // there.
    settings.mandant = mandant;
    return Neu(session, db, settings, werte, {});
}

SaveOutcome LieferadresseNeu(Session& session, db::Database& db, qint32 mandant, const ColumnValues& werte)
{
    services::frame::WindowSettings settings = organisation::Lieferadressen();
    settings.mandant = mandant;
    return Neu(session, db, settings, werte, {});
}

SaveOutcome PersonNeu(Session& session, db::Database& db, qint32 mandant, const ColumnValues& werte, const QString& kennwort)
{
    services::frame::WindowSettings settings = organisation::Personalstamm();
    settings.mandant = mandant;
    const std::optional<QString> hash = KennwortSpeichern(kennwort, {}, true);
    // Without a password the save is refused with message 11 before anything is written and before
    // a number is drawn.
    if (!hash) {
        SaveOutcome o;
        o.kind = SaveOutcome::Kind::Refused;
        o.message = 11;
        return o;
    }
    SaveHooks hooks;
    const QString anwender = session.strAnwender;
    const QString h = *hash;
    // The hash is worked out once, before the save starts, and the hook carries a copy. The name
    // check and the hash go in ahead of the write, the menu rows after it, when the row has its
    // PersonalID.
    hooks.before = [h](db::UnitOfWork& unit, db::TableCursor& row, bool) { PersonVorSpeichern(unit, row, h); };
    hooks.after
        = [anwender](db::UnitOfWork& unit, db::TableCursor& row, bool neu) { PersonNachSpeichern(unit, row, neu, anwender); };
    return Neu(session, db, settings, werte, hooks);
}

} // namespace tarvik::partners::modOrganisation
