#pragma once

#include "db/Procedures.h"

namespace tarvik::db {

// A call the procedure refused by the rule its routine keeps (a negative quantity, a document in
// a status that does not allow the step, an unknown key): nothing was written. `meldung` is the
// number of the system's message that says why; the description adds what was asked.
class Refusal : public ParameterError {
public:
    Refusal(qint32 meldung, const QString& description)
        : ParameterError(description)
        , m_meldung(meldung)
    {
    }
    qint32 meldung() const { return m_meldung; }

private:
    qint32 m_meldung;
};

} // namespace tarvik::db
