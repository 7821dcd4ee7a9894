#pragma once

#include "db/Procedures.h"

namespace tarvik::db {

// A call the procedure refused by the rule its routine keeps (a negative quantity, a document in
// a status that does not allow the step, an unknown key): nothing was written. `meldung` is the
// number of the system's message that says why; the description adds what was asked.
// `zusatz` is what the message is followed by, after a blank, where its text ends on it (the
// open quantity of message 54).
class Refusal : public ParameterError {
public:
    Refusal(qint32 meldung, const QString& description, const QString& zusatz = {})
        : ParameterError(description)
        , m_meldung(meldung)
        , m_zusatz(zusatz)
    {
    }
    qint32 meldung() const { return m_meldung; }
    const QString& zusatz() const { return m_zusatz; }

private:
    qint32 m_meldung;
    QString m_zusatz;
};

} // namespace tarvik::db
