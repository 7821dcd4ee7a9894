#pragma once

#include <QString>
#include <stdexcept>

namespace tarvik::warehouse {

// A stock posting that the engine refuses or that fails: the message the window shows
// (Meldungen.Nummer), the engine's own text of what happened, which names values only as
// `wert` quotes them, and, for a failure of the database, the database's own text, which
// belongs in the log book only (it may carry constraint names, key values, process ids).
// A refusal may also name what the person is to see after the message (`zusatz`: the
// documents in the way, one a line), in the message's own terms.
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

    qint32 meldung() const { return m_meldung; }
    const QString& text() const { return m_text; }
    // The database's text of a failure, empty for a refusal of the engine: for the log book.
    const QString& datenbanktext() const { return m_datenbanktext; }
    // What the window shows after the message's text, empty for most refusals.
    const QString& zusatz() const { return m_zusatz; }
    // The text of the log book: the engine's text and, after it, the database's.
    QString protokoll() const { return m_datenbanktext.isEmpty() ? m_text : m_text + QStringLiteral(": ") + m_datenbanktext; }

    // The message numbers of the engine.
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
};

} // namespace tarvik::warehouse
