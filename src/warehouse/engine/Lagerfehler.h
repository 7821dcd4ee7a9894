#pragma once

#include "db/DbError.h"

#include <QString>
#include <stdexcept>

namespace tarvik::warehouse {

// A stock posting that the engine refuses or that fails: the message the window shows
// (Meldungen.Nummer), the engine's own text of what happened, which names values only as
// `wert` quotes them, and, for a failure of the database, the database's own text, which
// belongs in the log book only (it may carry constraint names, key values, process ids).
// A refusal may also name what the person is to see after the message (`zusatz`: the
// documents in the way, one a line), in the message's own terms.
// A failure of the database also carries the database's error number, and a refusal or failure
// of a routine whose log-book row is its own (the commit's "Buchungseinheiten aus:
// modLagerbuchung", the journal's, the transport log's) that row's function; the caller writes
// the row, so that it is not rolled back with the posting. A lost connection is no Lagerfehler:
// its db::DbError reaches the caller as it is, which tells it as every lost connection is told.
// Whatever the posting had written is rolled back with its unit of work before the caller
// sees this.
class Lagerfehler : public std::runtime_error {
public:
    Lagerfehler(qint32 meldung, const QString& text, const QString& datenbanktext = {}, const QString& zusatz = {})
        : std::runtime_error(text.toStdString())
        , m_meldung(meldung)
        , m_text(text)
        , m_datenbanktext(datenbanktext)
        , m_zusatz(zusatz)
    {
    }

    // A failure of the database: its text and number, with the log-book row of the routine that
    // met it (`funktion`, `eintrag`).
    static Lagerfehler Datenbank(qint32 meldung, const QString& funktion, const QString& eintrag, const db::DbError& e)
    {
        Lagerfehler f(meldung, eintrag, e.description());
        f.m_fehlernummer = e.oldNumber();
        f.m_funktion = funktion;
        return f;
    }
    // A failure of the database met by a routine of the engine: kept as it is when the engine may
    // run the step again (a deadlock victim) or the connection is lost, else that routine's
    // failure with its log-book row (`funktion`, `eintrag`), shown with the detailed box unless
    // `details` is false.
    [[noreturn]] static void alsRoutine(
        const db::DbError& e, qint32 meldung, const QString& funktion, const QString& eintrag, bool details = true)
    {
        if (e.transient() || e.category() == db::ErrorCategory::ConnectionFailed)
            throw e;
        Lagerfehler f = Datenbank(meldung, funktion, eintrag, e);
        f.m_details = details;
        throw f;
    }
    // The same refusal or failure with the log-book function of the routine it ended (kept when
    // it names one already).
    Lagerfehler mitFunktion(const QString& funktion) const
    {
        Lagerfehler f(*this);
        if (f.m_funktion.isEmpty())
            f.m_funktion = funktion;
        return f;
    }

    qint32 meldung() const { return m_meldung; }
    const QString& text() const { return m_text; }
    // The database's text of a failure, empty for a refusal of the engine: for the log book.
    const QString& datenbanktext() const { return m_datenbanktext; }
    // What the window shows after the message's text, empty for most refusals.
    const QString& zusatz() const { return m_zusatz; }
    // The text of the log book: the engine's text and, after it, the database's.
    QString protokoll() const { return m_datenbanktext.isEmpty() ? m_text : m_text + QStringLiteral(": ") + m_datenbanktext; }
    // The database's error number of a failure (db::DbError::oldNumber); 0 for a refusal.
    qint32 fehlernummer() const { return m_fehlernummer; }
    // The log-book function of the routine whose row this is ("... aus: modLagerbuchung");
    // empty: the caller's own.
    const QString& funktion() const { return m_funktion; }
    // A failure of the database: its log-book row is followed by the detailed box.
    bool details() const { return m_details; }

    // The message numbers of the engine.
    static constexpr qint32 KeineMeldung = 0; // a failure told by its log-book row alone
    static constexpr qint32 BuchungNichtMoeglich = 37; // the posting could not be carried out
    static constexpr qint32 StellplatzZuSchwer = 40; // the unit does not fit its bin
    static constexpr qint32 JournalFehlt = 41; // the journal row was not written
    static constexpr qint32 BestellpositionFehlt = 42; // the purchase-order position was not updated (a warning)
    static constexpr qint32 KeineFreieMenge = 48; // the source unit does not hold the quantity free
    static constexpr qint32 ReservierungZuGross = 59; // the unit does not hold the reservation free
    static constexpr qint32 TransportFehlt = 78; // the transport-log row was not written
    static constexpr qint32 Inventur = 204; // unit or bin under stocktaking
    static constexpr qint32 AbgangBleibt = 205; // an outgoing scratch row keeps the place of its unit
    static constexpr qint32 TeilGebucht = 206; // a block or release moved less than asked (followed by it)
    static constexpr qint32 BestellpositionNoetig = 207; // a receipt from a purchase order without its position

private:
    qint32 m_meldung;
    QString m_text;
    QString m_datenbanktext;
    QString m_zusatz;
    qint32 m_fehlernummer = 0;
    QString m_funktion;
    bool m_details = true;
};

} // namespace tarvik::warehouse
