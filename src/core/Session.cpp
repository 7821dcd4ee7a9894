#include "core/Session.h"

#include "core/PasswordHash.h"

namespace tarvik {

void Session::anmeldungMerken(const QString& kennwortHash)
{
    m_anmeldung = { lngMandant, lngPersonalID, lngLoginNr, strAnwender, kennwortHash };
}

bool Session::anmeldungPruefen(const QString& name, const QString& kennwort) const
{
    if (strAnwender.isEmpty() || name != strAnwender || kennwort.isEmpty() || m_anmeldung.kennwortHash.isEmpty())
        return false;
    // Kept for this session's log-in, not for another one that had its place before.
    if (m_anmeldung.mandant != lngMandant || m_anmeldung.personalId != lngPersonalID || m_anmeldung.loginNr != lngLoginNr
        || m_anmeldung.anwender != strAnwender)
        return false;
    return PasswordHash::verify(m_anmeldung.kennwortHash, kennwort);
}

} // namespace tarvik
