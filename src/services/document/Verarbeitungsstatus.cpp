/*
 * Marks document heads as open for editing and takes those marks off again, with SQL built from
 * the names in a Belegart. Opening reads the head, decides whether it is free or may be taken
 * over, and writes the open status, the earlier status and a new token in one UPDATE. Closing and
 * freeing repeat status and token in their WHERE, so a head changed meanwhile is not matched and
 * the row count tells the outcome. Helpers append values to the caller's list along with their
 * placeholders, so both must be built in the same order.
 */
#include "services/document/Verarbeitungsstatus.h"

#include "core/Session.h"
#include "db/Database.h"
#include "db/Procedures.h"
#include "db/RowSet.h"
#include "db/UnitOfWork.h"
#include "services/document/Bearbeitungsende.h"

#include <QHash>
#include <QPair>
#include <QUuid>

namespace tarvik::services::document {

namespace {

// The head's key as a condition; only the kind's own column names reach the statement.
QString wo(const Belegart& art, const frame::DocumentKey& key, QVariantList& params)
{
    // The values go to the end of params: a caller with a SET list must put its values in before
    // this call, and those of later conditions after it.
    QString sql = QStringLiteral(" WHERE Mandant = ? AND ") + art.nummer + QStringLiteral(" = ? AND ") + art.jahr
        + QStringLiteral(" = ?");
    params << key.mandant << key.nummer << key.jahr;
    // A site of 0 or a kind without a site column leaves the site out of the condition; the
    // partner below is treated alike.
    if (key.standort != 0 && !art.standort.isEmpty()) {
        sql += QStringLiteral(" AND ") + art.standort + QStringLiteral(" = ?");
        params << key.standort;
    }
    if (key.partner.isValid() && !key.partner.isNull() && !art.partner.isEmpty()) {
        sql += QStringLiteral(" AND ") + art.partner + QStringLiteral(" = ?");
        params << key.partner;
    }
    return sql;
}

const QString kMarkeSpalten = QStringLiteral("Verarbeitungsstatus, BearbeitungVorher, BearbeitungPersonalID, "
                                             "BearbeitungAnwender, BearbeitungComputer, BearbeitungLoginID, BearbeitungSeit, "
                                             "BearbeitungKennung");
// Without placeholders, so it fits into a SET list without shifting the parameters. The status is
// not in it, because a head that has moved on loses its mark but keeps its status.
const QString kMarkeLoeschen
    = QStringLiteral("BearbeitungVorher = NULL, BearbeitungPersonalID = NULL, "
                     "BearbeitungAnwender = NULL, BearbeitungComputer = NULL, BearbeitungLoginID = NULL, "
                     "BearbeitungSeit = NULL, BearbeitungKennung = NULL");

struct Kopf {
    qint32 status = 0;
    Marke marke;
};

std::optional<Kopf> lesen(db::UnitOfWork& unit, const Belegart& art, const frame::DocumentKey& key)
{
    QVariantList params;
    const QString sql = QStringLiteral("SELECT ") + kMarkeSpalten + QStringLiteral(" FROM ") + art.kopf + wo(art, key, params);
    const db::RowSet rs = unit.query(sql, params);
    if (rs.isEmpty())
        return std::nullopt;
    const db::Row r = rs.first();
    Kopf k;
    k.status = qint32(r.integer(QStringLiteral("Verarbeitungsstatus")));
    // Null must stay distinct from a stored 0: only a missing value lets the way back fall through
    // to art.erfasst.
    if (!r.isNull(QStringLiteral("BearbeitungVorher")))
        k.marke.vorher = qint32(r.integer(QStringLiteral("BearbeitungVorher")));
    k.marke.personalId = qint32(r.integer(QStringLiteral("BearbeitungPersonalID")));
    k.marke.anwender = r.text(QStringLiteral("BearbeitungAnwender"));
    k.marke.computer = r.text(QStringLiteral("BearbeitungComputer"));
    k.marke.loginId = qint32(r.integer(QStringLiteral("BearbeitungLoginID")));
    k.marke.seit = r.date(QStringLiteral("BearbeitungSeit"));
    k.marke.kennung = r.text(QStringLiteral("BearbeitungKennung"));
    return k;
}

// The condition that the head still carries the mark read: the open status and the same token
// (a mark without a token: still none).
QString markeGleich(const Belegart& art, const Marke& marke, QVariantList& params)
{
    // An SQL comparison with NULL by = does not hold, hence the IS NULL form, which takes one
    // value where the other takes two.
    params << art.geoeffnet;
    if (marke.kennung.isEmpty())
        return QStringLiteral(" AND Verarbeitungsstatus = ? AND BearbeitungKennung IS NULL");
    params << marke.kennung;
    return QStringLiteral(" AND Verarbeitungsstatus = ? AND BearbeitungKennung = ?");
}

// The status a cleared mark puts back.
qint32 zurueck(const Belegart& art, const Marke& marke)
{
    // The kind's fixed value comes first, then the stored status, then erfasst. Without a fixed
    // value a stored 20 gives 20, and a missing one gives 10 if erfasst keeps its default.
    return art.nachSchliessen.value_or(marke.vorher.value_or(art.erfasst));
}

// Whether the session (client company, log-in number) that set a mark has ended: no program
// holds it any more (the shell's zrp_SitzungBeendet answers it).
bool sitzungBeendet(db::UnitOfWork& unit, qint32 mandant, qint32 loginId)
{
    const db::RowSet rs = unit.db().call(QStringLiteral("zrp_SitzungBeendet"),
        { { QStringLiteral("@Mandant"), mandant }, { QStringLiteral("@LoginID"), loginId } });
    // An answer without rows counts as not ended, so in doubt the mark stays with its holder.
    return !rs.isEmpty() && rs.first().boolean(QStringLiteral("Beendet"));
}

// The kinds of document the subsystems registered.
struct Belegarten {
    QList<Belegart> list;
};

} // namespace

void registerBelegart(db::ProcedureRegistry& registry, const Belegart& art)
{
    registry.part<Belegarten>().list.append(art);
}

Bearbeiter Bearbeiter::aus(const Session& session)
{
    // Filled by position: the order must match the fields of Bearbeiter.
    return { session.lngPersonalID, session.strAnwender, session.strComputer, session.lngLoginNr };
}

QString Marke::text() const
{
    // Missing parts are left out together with their comma. A mark with no user, computer or time
    // gives an empty text, which callers can test for.
    QStringList teile;
    for (const QString& t : { anwender, computer })
        if (!t.isEmpty())
            teile.append(t);
    if (seit.isValid())
        teile.append(seit.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
    return teile.join(QStringLiteral(", "));
}

// For a head that is open in a window this gives the open status itself, not the one it will go
// back to.
std::optional<qint32> Belegstatus(db::UnitOfWork& unit, const Belegart& art, const frame::DocumentKey& key)
{
    QVariantList params;
    const QString sql = QStringLiteral("SELECT Verarbeitungsstatus FROM ") + art.kopf + wo(art, key, params);
    const db::RowSet rs = unit.query(sql, params);
    if (rs.isEmpty())
        return std::nullopt;
    return qint32(rs.first().integer(QStringLiteral("Verarbeitungsstatus")));
}

Oeffnung BelegOeffnen(
    db::UnitOfWork& unit, const Belegart& art, const frame::DocumentKey& key, const Bearbeiter& ich, const QDateTime& jetzt)
{
    // The result starts as Fehlt and is returned that way when no head matches the key.
    Oeffnung o;
    const std::optional<Kopf> kopf = lesen(unit, art, key);
    if (!kopf)
        return o;
    o.vorher = kopf->status;
    const Marke& marke = kopf->marke;
    // Collected apart from the SET and key values, because the condition stands last in the
    // statement.
    QVariantList params;
    QString bedingung;
    if (kopf->status == art.geoeffnet) {
        // Open already: taken over only from the own session (the same log-in: a window of this
        // program that left it), from a session that has ended, from a mark without a holder, or
        // after the mark's time. The same person logged in a second time, at this computer or
        // another, is another session and reads it as anyone else does.
        const bool eigene = ich.loginId != 0 && marke.loginId == ich.loginId;
        // A mark set at 08:15 still holds at 20:15 and has lapsed just after; one without a time
        // has lapsed at once.
        const bool verfallen = !marke.seit.isValid() || marke.seit.addSecs(qint64(kBearbeitungVerfallStunden) * 3600) < jetzt;
        // The session query stands last, so the procedure is called only when the mark itself does
        // not settle the matter.
        if (!(marke.kennung.isEmpty() || eigene || verfallen || sitzungBeendet(unit, key.mandant, marke.loginId))) {
            o.ergebnis = Oeffnung::Ergebnis::Gesperrt;
            o.halter = marke;
            return o;
        }
        // The status just read is the open one. Storing it as the earlier status would make
        // closing put the head back to open, so the holder's earlier status is carried on.
        o.vorher = marke.vorher.value_or(art.erfasst);
        bedingung = markeGleich(art, marke, params);
    } else {
        // A head that is not open needs only its status compared; a token left on it is
        // overwritten.
        params << kopf->status;
        bedingung = QStringLiteral(" AND Verarbeitungsstatus = ?");
    }
    // Each opening gets its own token, even within one session. After a takeover the earlier
    // opening's token no longer matches, so its closing cannot clear the new mark.
    const QString kennung = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // A 0 or an empty text is stored as NULL. BeendeteBearbeitungenFreigeben relies on this: it
    // looks only at marks that have both a computer and a log-in number.
    QVariantList werte { art.geoeffnet, o.vorher, ich.personalId == 0 ? QVariant() : QVariant(ich.personalId),
        ich.anwender.isEmpty() ? QVariant() : QVariant(ich.anwender),
        ich.computer.isEmpty() ? QVariant() : QVariant(ich.computer), ich.loginId == 0 ? QVariant() : QVariant(ich.loginId),
        jetzt, kennung };
    const QString sql = QStringLiteral("UPDATE ") + art.kopf
        + QStringLiteral(" SET Verarbeitungsstatus = ?, BearbeitungVorher = ?, BearbeitungPersonalID = ?, "
                         "BearbeitungAnwender = ?, BearbeitungComputer = ?, BearbeitungLoginID = ?, BearbeitungSeit = ?, "
                         "BearbeitungKennung = ?")
        + wo(art, key, werte) + bedingung;
    // The list now follows the text: eight SET values, the key from wo(), then the condition.
    werte << params;
    if (unit.exec(sql, werte) == 0) {
        // Moved on or taken by another workstation since it was read.
        o.ergebnis = Oeffnung::Ergebnis::Gesperrt;
        // Read again to name the present holder. If the head has meanwhile gone to another status
        // or been deleted, halter stays empty and the result is still Gesperrt.
        if (const std::optional<Kopf> neu = lesen(unit, art, key); neu && neu->status == art.geoeffnet)
            o.halter = neu->marke;
        return o;
    }
    o.ergebnis = Oeffnung::Ergebnis::Geoeffnet;
    o.kennung = kennung;
    return o;
}

bool BelegSchliessen(db::UnitOfWork& unit, const Belegart& art, const frame::DocumentKey& key, const Oeffnung& oeffnung)
{
    // An opening that ended as Gesperrt or Fehlt wrote no mark, so there is nothing to put back.
    if (!oeffnung.geoeffnet() || oeffnung.kennung.isEmpty())
        return false;
    QVariantList params { art.nachSchliessen.value_or(oeffnung.vorher) };
    QString sql = QStringLiteral("UPDATE ") + art.kopf + QStringLiteral(" SET Verarbeitungsstatus = ?, ") + kMarkeLoeschen
        + wo(art, key, params) + QStringLiteral(" AND Verarbeitungsstatus = ? AND BearbeitungKennung = ?");
    params << art.geoeffnet << oeffnung.kennung;
    if (unit.exec(sql, params) > 0)
        return true;
    // Moved on by another step while open: the status stays, the mark of this opening goes.
    params.clear();
    // The token keeps this to the mark of this opening; a mark that another session has taken over
    // carries a different one and is left alone.
    sql = QStringLiteral("UPDATE ") + art.kopf + QStringLiteral(" SET ") + kMarkeLoeschen + wo(art, key, params)
        + QStringLiteral(" AND Verarbeitungsstatus <> ? AND BearbeitungKennung = ?");
    params << art.geoeffnet << oeffnung.kennung;
    unit.exec(sql, params);
    return false;
}

std::optional<Marke> Bearbeitungsmarke(db::UnitOfWork& unit, const Belegart& art, const frame::DocumentKey& key)
{
    const std::optional<Kopf> kopf = lesen(unit, art, key);
    // A mark can outlast the open status when another step moves the head on, so the status
    // decides, not the presence of a mark.
    if (!kopf || kopf->status != art.geoeffnet)
        return std::nullopt;
    return kopf->marke;
}

std::optional<qint32> BearbeitungFreigeben(db::UnitOfWork& unit, const Belegart& art, const frame::DocumentKey& key)
{
    const std::optional<Kopf> kopf = lesen(unit, art, key);
    if (!kopf || kopf->status != art.geoeffnet)
        return std::nullopt;
    // Worked out before the UPDATE, which clears the stored earlier status.
    const qint32 status = zurueck(art, kopf->marke);
    QVariantList params { status };
    QString sql = QStringLiteral("UPDATE ") + art.kopf + QStringLiteral(" SET Verarbeitungsstatus = ?, ") + kMarkeLoeschen
        + wo(art, key, params);
    // If the holder closes the document or someone takes it over after the read, no row matches
    // and none is returned.
    sql += markeGleich(art, kopf->marke, params);
    if (unit.exec(sql, params) == 0)
        return std::nullopt;
    return status;
}

qint64 BeendeteBearbeitungenFreigeben(db::UnitOfWork& unit, qint32 mandant, qint32 loginId)
{
    const db::ProcedureRegistry* registry = unit.db().procedures();
    const Belegarten* arten = registry ? registry->find<Belegarten>() : nullptr;
    if (!arten)
        return 0;
    // Shared by all kinds, since one session may hold marks in several head tables.
    QHash<QPair<qint32, qint32>, bool> beendet; // each session asked once
    qint64 n = 0;
    for (const Belegart& art : arten->list) {
        // The sessions that hold marks (a mark carries its workstation, so the index of the
        // marked heads finds them).
        const db::RowSet halter = unit.query(QStringLiteral("SELECT DISTINCT Mandant, BearbeitungLoginID FROM ") + art.kopf
            + QStringLiteral(" WHERE BearbeitungComputer IS NOT NULL AND BearbeitungLoginID IS NOT NULL"));
        // COALESCE lets one UPDATE give each head its own earlier status. Either form has exactly
        // one placeholder, so the parameter list below fits both.
        const QString zurueckSql = art.nachSchliessen ? QStringLiteral("?") : QStringLiteral("COALESCE(BearbeitungVorher, ?)");
        const QVariant zurueckWert = art.nachSchliessen ? QVariant(*art.nachSchliessen) : QVariant(art.erfasst);
        const QString ihre = QStringLiteral(" WHERE BearbeitungComputer IS NOT NULL AND Mandant = ? AND BearbeitungLoginID = ?");
        for (const db::Row r : halter) {
            const QPair<qint32, qint32> sitzung { qint32(r.integer(QStringLiteral("Mandant"))),
                qint32(r.integer(QStringLiteral("BearbeitungLoginID"))) };
            if (sitzung == qMakePair(mandant, loginId))
                continue; // the session that logs in keeps its own
            auto it = beendet.find(sitzung);
            if (it == beendet.end())
                it = beendet.insert(sitzung, sitzungBeendet(unit, sitzung.first, sitzung.second));
            if (!it.value())
                continue;
            // Must run before the statement after it, which does not check the status: run the
            // other way round, open heads would lose their mark and stay open. Only the heads put
            // back here are counted in n.
            n += unit.exec(QStringLiteral("UPDATE ") + art.kopf + QStringLiteral(" SET Verarbeitungsstatus = ") + zurueckSql
                    + QStringLiteral(", ") + kMarkeLoeschen + ihre + QStringLiteral(" AND Verarbeitungsstatus = ?"),
                { zurueckWert, sitzung.first, sitzung.second, art.geoeffnet });
            // Marks on heads another step has moved on: only the mark goes.
            unit.exec(QStringLiteral("UPDATE ") + art.kopf + QStringLiteral(" SET ") + kMarkeLoeschen + ihre,
                { sitzung.first, sitzung.second });
        }
    }
    return n;
}

} // namespace tarvik::services::document
