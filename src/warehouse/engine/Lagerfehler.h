#pragma once

#include <QString>
#include <stdexcept>

namespace tarvik::warehouse {

// A stock posting that the engine refuses or that fails: the message the window shows
// (Meldungen.Nummer) and a text for the log book. Whatever the posting had written is rolled
// back with its unit of work before the caller sees this.
class Lagerfehler : public std::runtime_error {
public:
    Lagerfehler(qint32 meldung, const QString& text)
        : std::runtime_error(text.toStdString())
        , m_meldung(meldung)
        , m_text(text)
    {
    }

    qint32 meldung() const { return m_meldung; }
    const QString& text() const { return m_text; }

    // The message numbers of the engine.
    static constexpr qint32 BuchungNichtMoeglich = 37; // the posting could not be carried out
    static constexpr qint32 StellplatzZuSchwer = 40; // the unit does not fit its bin
    static constexpr qint32 JournalFehlt = 41; // the journal row was not written
    static constexpr qint32 BestellpositionFehlt = 42; // the purchase-order position was not updated (a warning)
    static constexpr qint32 KeineFreieMenge = 48; // the source unit does not hold the quantity free
    static constexpr qint32 ReservierungZuGross = 59; // the unit does not hold the reservation free
    static constexpr qint32 TransportFehlt = 78; // the transport-log row was not written
    static constexpr qint32 Inventur = 204; // unit or bin under stocktaking

private:
    qint32 m_meldung;
    QString m_text;
};

} // namespace tarvik::warehouse
