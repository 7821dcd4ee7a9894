/*
 * Holds the window-free rules of offers and the SQL behind their lists. A step starts in Pruefen,
 * which maps the step and the offer's status to a Gate: go on, ask, report or stop, plus the
 * status to write, if there is one. The caller hands that status, together with the one it read
 * earlier, to StatusAendern, which moves head and positions together. Zahlungsbedingung and
 * Positionswert are pure helpers that touch no database. registerProcedures has to run before
 * either of its two queries can be called by name.
 */
#include "sales/angebot/modAngebot.h"

#include "db/Database.h"
#include "db/Procedures.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "services/document/Amounts.h"
#include "services/modVerarbeitungsstatus.h"

#include <QDateTime>

namespace tarvik::sales::modAngebot {

namespace {

const QString kOwner = QStringLiteral("sales");
const QString kInfo = QStringLiteral("info:");

// Int is the default; AngebotsNr alone asks for LongLong, matching its p.integer read below, while
// the other whole numbers are read with p.int32.
db::ParamDecl ganz(const char* name, QMetaType::Type type = QMetaType::Int)
{
    return { QString::fromLatin1(name), type };
}

using services::document::wert;

} // namespace

Interessentenbedingung Zahlungsbedingung(const QString& letzteSpalte)
{
    Interessentenbedingung b;
    // The first marker splits the text, so a later "info:" stays in the info. "5info:a info:b" has
    // i = 1: the id is "5" and the info starts at 1 + 5 = 6, giving "a info:b". Only the id is
    // trimmed; the info keeps its blanks.
    const qsizetype i = letzteSpalte.indexOf(kInfo);
    if (i < 0) {
        b.zahlungsbedingung = letzteSpalte.trimmed();
        return b;
    }
    b.zahlungsbedingung = letzteSpalte.left(i).trimmed();
    b.info = letzteSpalte.mid(i + kInfo.size());
    return b;
}

Decimal Positionswert(const Decimal& menge, const Decimal& preis, const Decimal& preisProEinheit)
{
    // No discount is set on p, so the shared document rule applies without one: 250 at 12.00 per
    // 100 gives 30.
    services::document::Position p;
    p.menge = menge;
    p.preis = preis;
    p.preisProEinheit = preisProEinheit;
    return services::document::Positionswert(p);
}

// Touches no data, so the status may be outdated by the time the step runs; StatusAendern catches
// that. When editing, the two exact statuses are tested before the range from Gedruckt up, and
// whatever remains stops silently.
Gate Pruefen(Schritt schritt, qint32 status)
{
    Gate g;
    switch (schritt) {
    case Schritt::Bearbeiten:
        if (status == wert(Status::Geoeffnet))
            g = { Gate::Art::Fragen, Meldung::FrageGeoeffnet, std::nullopt };
        else if (status == wert(Status::Erfasst))
            g = { Gate::Art::Weiter, 0, std::nullopt };
        else if (status >= wert(Status::Gedruckt))
            g = { Gate::Art::Melden, Meldung::BearbeitenGesperrt, std::nullopt };
        else
            g = { Gate::Art::Stop, 0, std::nullopt };
        break;
    // A status of 39 or more yields no target, so reprinting a cancelled offer (200) does not pull
    // it back to 39. The kind stays at its default, Weiter.
    case Schritt::Drucken:
        // printing is allowed in every status and marks only offers below 39
        g.ziel = status < wert(Status::Gedruckt) ? std::optional<qint32>(wert(Status::Gedruckt)) : std::nullopt;
        break;
    case Schritt::Stornieren:
        // The target travels only with the question; a refused cancellation carries none, so there
        // is nothing to write.
        if (status > wert(Status::Erfasst))
            g = { Gate::Art::Melden, Meldung::StornierenGesperrt, std::nullopt };
        else
            g = { Gate::Art::Fragen, Meldung::FrageStornieren, wert(Status::Storniert) };
        break;
    }
    return g;
}

Ergebnis StatusAendern(db::UnitOfWork& unit, const services::frame::DocumentKey& key, qint32 gelesen, qint32 ziel)
{
    namespace vs = services::modVerarbeitungsstatus;
    // The head goes first because its comparison with `gelesen` guards the whole step: if it
    // fails, the return comes before any position is touched.
    if (!vs::StatusWechseln(unit,
            { QStringLiteral("Angebotskopf"), key.mandant, key.nummer, key.jahr, key.standort, key.partner, {} }, { gelesen },
            ziel))
        return Ergebnis::Veraltet;
    // Positions are set without comparing their old status, and without site or partner in the
    // key; the head just changed vouches for them.
    vs::StatusSetzen(
        unit, { QStringLiteral("Angebotsposition"), key.mandant, key.nummer, key.jahr, std::nullopt, QVariant(), {} }, ziel);
    return Ergebnis::Geaendert;
}

// Parameters are declared with "@" but read without it. Values bind to the question marks by
// position, so a changed WHERE clause needs its value list changed in the same order.
void registerProcedures(db::ProcedureRegistry& registry)
{
    // The positions of an offer with the article's short name, in the order of their numbers.
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_AngebotAnzeigen"),
        { ganz("@Mandant"), ganz("@AngebotsNr", QMetaType::LongLong), ganz("@Angebotsjahr") },
        [](db::Database& db, const db::Params& p) {
            // The left join keeps positions whose article has no master row; their short name is
            // then null.
            return db.query(
                QStringLiteral("SELECT p.Angebotsposition, p.ArtikelNr, a.ArtikelbezKurz, p.Menge, p.Preis, p.PreisProeinheit, "
                               "p.PreisProEinheitID, p.MengeneinheitID, p.ust, p.Positionswert, p.Bemerkung, "
                               "p.Verarbeitungsstatus FROM Angebotsposition p LEFT JOIN Artikelstamm a ON a.Mandant = "
                               "p.Mandant AND a.ArtikelNr = p.ArtikelNr WHERE p.Mandant = ? AND p.AngebotsNr = ? AND "
                               "p.AngebotsJahr = ? ORDER BY p.Angebotsposition"),
                { p.int32(QStringLiteral("Mandant")), p.integer(QStringLiteral("AngebotsNr")),
                    p.int32(QStringLiteral("Angebotsjahr")) });
        });

    // The offers of a site whose delivery date lies in a period (both days included) and whose
    // status lies in a range, with the prospect's name and street.
    registry.add(kOwner, QStringLiteral("zrp_mod_VK_Angebotskontrolle"),
        { ganz("@Mandant"), ganz("@StandortID"), { QStringLiteral("@LieferdatumVon"), QMetaType::QDateTime },
            { QStringLiteral("@LieferdatumBis"), QMetaType::QDateTime }, ganz("@VAVon"), ganz("@VABis") },
        [](db::Database& db, const db::Params& p) {
            // The end is exclusive at midnight of the following day: a period up to 31.03.
            // compares with < 01.04. 00:00, so 31.03. 14:30 still counts. The inner join drops
            // offers without a prospect row.
            return db.query(
                QStringLiteral("SELECT k.AngebotsNr, k.AngebotsJahr, k.InteressentenID, i.Name1, i.Namenszusatz, i.Strasse, "
                               "k.Liefertermin, k.Verarbeitungsstatus, k.Anwender, k.DatumAnlage FROM Angebotskopf k JOIN "
                               "Interessenten i ON i.Mandant = k.Mandant AND i.InteressentenID = k.InteressentenID WHERE "
                               "k.Mandant = ? AND k.StandortID = ? AND k.Liefertermin >= ? AND k.Liefertermin < ? AND "
                               "k.Verarbeitungsstatus BETWEEN ? AND ? ORDER BY k.AngebotsJahr, k.AngebotsNr"),
                { p.int32(QStringLiteral("Mandant")), p.int32(QStringLiteral("StandortID")),
                    QDateTime(p.date(QStringLiteral("LieferdatumVon")).date(), QTime(0, 0)),
                    QDateTime(p.date(QStringLiteral("LieferdatumBis")).date().addDays(1), QTime(0, 0)),
                    p.int32(QStringLiteral("VAVon")), p.int32(QStringLiteral("VABis")) });
        });
}

Ergebnis StatusAendern(db::Database& db, const services::frame::DocumentKey& key, qint32 gelesen, qint32 ziel)
{
    // Each run compares against the same `gelesen`, so a change made by someone else before a
    // repeat ends in Veraltet instead of being overwritten.
    return db::UnitOfWork::retrying(db, [&](db::UnitOfWork& unit) { return StatusAendern(unit, key, gelesen, ziel); });
}

} // namespace tarvik::sales::modAngebot
