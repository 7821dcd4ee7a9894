/*
 * Creates, deletes and settles dunning notices in the table Mahnungen, each call in a unit of work
 * of its own. A notice is found by five values, which schluessel binds in the order the statements
 * expect. Creating reports its outcome in the result it returns, while deleting and settling let
 * errors through and return whether exactly one row was affected.
 */
#include "sales/mahnwesen/modMahnwesen.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/UnitOfWork.h"

#include <QDateTime>

namespace tarvik::sales::modMahnwesen {

namespace {

// The order must match the placeholders in kWo and the first five columns of the INSERT, since
// values are bound by position.
QVariantList schluessel(const Mahnung& m)
{
    return { m.mandant, m.standort, m.mahnstufeID, m.rechnungsNr, m.rechnungsJahr };
}

const QString kWo
    = QStringLiteral(" WHERE Mandant = ? AND Standort = ? AND MahnstufeID = ? AND RechnungsNr = ? AND RechnungsJahr = ?");

} // namespace

modVerkauf::Ergebnis MahnungErstellen(db::Database& db, const Session& session, const Mahnung& m)
{
    modVerkauf::Ergebnis r;
    const auto abgelehnt = [&r](qint32 meldung) {
        r.ausgang = modVerkauf::Ausgang::Abgelehnt;
        r.meldungen.append(meldung);
        return r;
    };
    try {
        db::UnitOfWork unit(db);
        const db::RowSet stufe
            = unit.query(QStringLiteral("SELECT SperreJN FROM Mahnstufen WHERE Mandant = ? AND MahnstufeID = ?"),
                { m.mandant, m.mahnstufeID });
        // Level 0 counts as not chosen even if such a row exists. The test for an empty result
        // must come before first() is used below. Both refusals leave before the INSERT, so
        // nothing has been written.
        if (m.mahnstufeID == 0 || stufe.isEmpty())
            return abgelehnt(Meldung::KeineStufe);
        if (db::values::boolean(stufe.first().value(0)))
            return abgelehnt(Meldung::Gesperrt);
        unit.exec(
            QStringLiteral("INSERT INTO Mahnungen (Mandant, Standort, MahnstufeID, RechnungsNr, RechnungsJahr, DatumAnlage, "
                           "Anwender) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            schluessel(m) + QVariantList { QDateTime::currentDateTime(), session.strAnwender });
        unit.commit();
    } catch (const db::DbError& e) {
        // An integrity error becomes message 403 without log texts; the texts below are filled in
        // for other errors.
        r.ausgang = modVerkauf::Ausgang::Fehlgeschlagen;
        if (e.category() == db::ErrorCategory::Integrity) {
            r.meldungen.append(Meldung::Doppelt);
            return r;
        }
        r.funktion = QStringLiteral("MahnungErstellen aus Modul: modMahnwesen");
        r.eintrag = QStringLiteral("Fehler beim Speichern der Mahnung");
        r.fehler = e.description();
        r.fehlernummer = e.oldNumber();
    }
    return r;
}

bool MahnungLoeschen(db::Database& db, const Mahnung& m)
{
    return db::UnitOfWork::retrying(
        db, [&](db::UnitOfWork& unit) { return unit.exec(QStringLiteral("DELETE FROM Mahnungen") + kWo, schluessel(m)) == 1; });
}

bool MahnungErledigtJN(db::Database& db, const Mahnung& m, bool erledigt)
{
    return db::UnitOfWork::retrying(db, [&](db::UnitOfWork& unit) {
        // The new mark is bound before the key, because the placeholder of SET comes before those
        // of WHERE.
        return unit.exec(
                   QStringLiteral("UPDATE Mahnungen SET ErledigtJN = ?") + kWo, QVariantList { erledigt ? 1 : 0 } + schluessel(m))
            == 1;
    });
}

} // namespace tarvik::sales::modMahnwesen
