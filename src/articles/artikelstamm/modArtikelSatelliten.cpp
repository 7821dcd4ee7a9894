/*
 * Saves and deletes the rows that stand beside an article's main row and reads the pictures of its
 * hazard marks. Speichern and Loeschen look up the tab's entry in kTabellen, build their SQL from
 * its names and run checks and writes in one UnitOfWork, committed as the last step. Refusals and
 * failures after the lookup come back as an Ergebnis, so callers check its art rather than catch
 * database errors. KennzeichenBild stands apart: a plain read without a unit, whose errors are not
 * caught here.
 */
#include "articles/artikelstamm/modArtikelSatelliten.h"

#include "core/Decimal.h"
#include "core/Session.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/UnitOfWork.h"
#include "services/modLogbuch.h"
#include "services/modTextkonvertierung.h"

#include <QDateTime>
#include <stdexcept>

namespace tarvik::articles::modArtikelSatelliten {

namespace {

// The table and flag names are pasted into the SQL text, so they must be exact identifiers of the
// schema. The sales row is the one entry with both switches on: a change leaves its reason alone,
// and its insert converts the user name.
const Tabelle kTabellen[] = {
    { 1, u"ArtikelstammFremdSprache", u"", false, false, u"zrp_Artikelsprache", u"ArtikelSprache im Formular: ",
        u"Fehler beim Speichern des ArtikelSprache:" },
    { 2, u"ArtikelstammEinkauf", u"EinkaufJN", false, false, u"zrp_Artikeleinkauf", u"ArtikelEinkauf im Formular: ",
        u"Fehler beim Speichern des ArtikelEinkauf:" },
    { 3, u"ArtikelstammVerkauf", u"VerkaufJN", true, true, u"zrp_Artikelverkauf", u"ArtikelVerkauf im Formular: ",
        u"Fehler beim Speichern des ArtikelVerkauf:" },
    { 4, u"ArtikelstammLager", u"LagerJN", false, false, u"zrp_Artikellager", u"ArtikelLager im Formular: ",
        u"Fehler beim Speichern des ArtikelLager:" },
    { 5, u"ArtikelstammPackmittel", u"", false, false, u"zrp_Artikelpackmittel", u"ArtikelstammPackmittel im Formular: ",
        u"Fehler beim Speichern der ArtikelPackmittel:" },
    { 6, u"ArtikelstammSicherheit", u"GefahrgutJN", false, false, u"zrp_Artikelsicherheit", u"ArtikelSicherheit im Formular: ",
        u"Fehler beim Speichern der ArtikelSicherheit:" },
};

QString s(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// Starts from a fresh Ergebnis, so messages or flags noted before the failure, such as eingefuegt,
// do not reach the caller.
Ergebnis fehler(const std::exception& e)
{
    Ergebnis r;
    r.art = Ergebnis::Art::Fehler;
    const services::modLogbuch::Fehler f = services::modLogbuch::Fehler::aus(e);
    r.fehlerNummer = f.nummer;
    r.beschreibung = f.beschreibung;
    return r;
}

QString platzhalter(qsizetype n)
{
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

} // namespace

const Tabelle& tabelle(int tab)
{
    for (const Tabelle& t : kTabellen)
        if (t.tab == tab)
            return t;
    throw std::out_of_range("The article window has no table on this tab.");
}

Ergebnis Speichern(Session& session, db::Database& db, int tab, const QString& artikelNr, const Werte& werte, bool bolAnlegen)
{
    // Looked up before the try, so a wrong tab number leaves as std::out_of_range and not as a
    // Fehler result.
    const Tabelle& t = tabelle(tab);
    const QString table = s(t.name);
    const qint64 mandant = session.lngMandant;
    Ergebnis r;
    try {
        db::UnitOfWork unit(db);
        if (unit.query(QStringLiteral("SELECT 1 FROM Artikelstamm WHERE Mandant = ? AND ArtikelNr = ?"), { mandant, artikelNr })
                .isEmpty()) {
            r.art = Ergebnis::Art::Abgelehnt;
            r.text = QStringLiteral("Den Artikel \"%1\" gibt es noch nicht. Bitte speichern Sie zuerst die Artikelstammdaten "
                                    "(Registerkarte \"Artikelstammdaten\").")
                         .arg(artikelNr);
            return r;
        }
        // The first half of the test keeps languages out of the query: tab 1 goes on to the insert
        // each time.
        const bool vorhanden = tab != 1
            && !unit.query(QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE Mandant = ? AND ArtikelNr = ?"),
                        { mandant, artikelNr })
                    .isEmpty();
        const QDateTime jetzt = QDateTime::currentDateTime();
        if (vorhanden) {
            // The marks are filled by position, so sets and values must grow in step and the two
            // key values come last. With one own column on tab 2 there are four marks in SET and
            // two in WHERE, matching six values.
            QStringList sets { QStringLiteral("DatumAenderung = ?"), QStringLiteral("AenderungsAnwender = ?") };
            QVariantList values { jetzt, session.strAnwender };
            if (!t.grundUnberuehrt) {
                sets << QStringLiteral("AenderungsgrundID = ?");
                values << 0;
            }
            // Only the value is bound; the column name becomes part of the statement, so werte
            // must carry the fixed binding names and no typed text.
            for (const auto& [column, value] : werte) {
                sets << column + QStringLiteral(" = ?");
                values << value;
            }
            values << mandant << artikelNr;
            unit.exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
                    + QStringLiteral(" WHERE Mandant = ? AND ArtikelNr = ?"),
                values);
            r.meldungen = { 1 };
        } else {
            QStringList columns { QStringLiteral("Mandant"), QStringLiteral("ArtikelNr"), QStringLiteral("DatumAnlage"),
                QStringLiteral("Anwender") };
            QVariantList values { mandant, artikelNr, jetzt,
                t.anwenderKonvertiert ? services::modSprache::TextZuDatenbank(session, session.strAnwender)
                                      : session.strAnwender };
            // For tab 4 werte must not name one of these totals, or the INSERT would list the
            // column twice.
            if (tab == 4) {
                for (const char* total : { "LetzterEKPreis", "LetzterVKPreis", "Lagerbestand" }) {
                    columns << QString::fromLatin1(total);
                    values << 0;
                }
            }
            for (const auto& [column, value] : werte) {
                columns << column;
                values << value;
            }
            // Columns and values were appended in pairs, so counting the values gives the right
            // number of marks.
            unit.exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", "))
                    + QStringLiteral(") VALUES (") + platzhalter(values.size()) + QStringLiteral(")"),
                values);
            r.eingefuegt = true;
            r.meldungen = { 0 };
            // In edit mode the article gets its kind of data now: its flag is set with the row.
            if (!bolAnlegen && tab != 1) {
                const QString flag = s(t.kennzeichen);
                if (!flag.isEmpty()) {
                    unit.exec(QStringLiteral("UPDATE Artikelstamm SET ") + flag
                            + QStringLiteral(" = 1 WHERE Mandant = ? AND ArtikelNr = ?"),
                        { mandant, artikelNr });
                    r.kennzeichenGesetzt = true;
                }
            }
        }
        // Still inside the try, so a commit that throws is reported as Fehler and the result
        // prepared above is dropped.
        unit.commit();
    } catch (const std::exception& e) {
        return fehler(e);
    }
    return r;
}

Ergebnis Loeschen(Session& session, db::Database& db, int tab, const QString& artikelNr, const QVariant& spracheId)
{
    const Tabelle& t = tabelle(tab);
    const QString table = s(t.name);
    const qint64 mandant = session.lngMandant;
    Ergebnis r;
    try {
        db::UnitOfWork unit(db);
        // The stock check and the DELETE share this condition and its values, so both look at the
        // same row.
        QString where = QStringLiteral(" WHERE Mandant = ? AND ArtikelNr = ?");
        QVariantList values { mandant, artikelNr };
        if (tab == 1) {
            where += QStringLiteral(" AND SpracheID = ?");
            values << spracheId;
        }
        if (tab == 4) {
            // The stock row carries the article's stock totals: it stays while there is stock.
            const db::RowSet bestand = unit.query(
                QStringLiteral("SELECT Lagerbestand, Reserviermenge, Vormerkungen, Sperrmenge, Quarantaenemenge FROM ") + table
                    + where,
                values);
            for (const db::Row row : bestand) {
                // One total other than 0 is enough, negative ones included: 0, 0, 3, 0, 0 refuses
                // the delete. A value that yields no number counts as no stock, and with no row at
                // all the loop is skipped and the DELETE below reports the missing row.
                for (int c = 0; c < bestand.columnCount(); ++c) {
                    const std::optional<Decimal> menge = Decimal::fromVariant(row.value(c));
                    if (menge && !menge->isZero()) {
                        r.art = Ergebnis::Art::Abgelehnt;
                        r.meldung = 28;
                        return r;
                    }
                }
            }
        }
        if (unit.exec(QStringLiteral("DELETE FROM ") + table + where, values) == 0) {
            r.art = Ergebnis::Art::Abgelehnt;
            r.text = QStringLiteral("Es gibt keine Zeile zum Löschen.");
            return r;
        }
        unit.commit();
    } catch (const db::DbError& e) {
        // The DbError handler has to stand before the general one, which would otherwise catch
        // this refusal and report it as Fehler.
        if (e.category() == db::ErrorCategory::Integrity) {
            r.art = Ergebnis::Art::Abgelehnt;
            r.meldung = 28;
            return r;
        }
        return fehler(e);
    } catch (const std::exception& e) {
        return fehler(e);
    }
    return r;
}

QByteArray KennzeichenBild(const Session& session, db::Database& db, bool gefahrstoff, const QVariant& id)
{
    // Without an id there is nothing to look up, so the database is not asked.
    if (db::values::isNull(id) || id.toString().isEmpty())
        return {};
    const QString sql = gefahrstoff
        ? QStringLiteral("SELECT Symbol FROM Gefahrstoffkennzeichen WHERE Mandant = ? AND GefahrstoffID = ?")
        : QStringLiteral("SELECT Symbol FROM Gefahrgutkennzeichen WHERE Mandant = ? AND GefahrgutID = ?");
    const QVariant bild = db.scalar(sql, { session.lngMandant, id });
    return db::values::isNull(bild) ? QByteArray() : bild.toByteArray();
}

} // namespace tarvik::articles::modArtikelSatelliten
