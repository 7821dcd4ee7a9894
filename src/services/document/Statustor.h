#pragma once

#include <QtGlobal>
#include <limits>
#include <optional>
#include <span>

namespace tarvik::services::document {

// One row of a control list's gate table: a step on the selected document is allowed while the
// status the list shows lies between `von` and `bis` (both included); at any other status the
// list shows `meldung` and stops. An allowed step sets `ziel` (none: it sets no status); with
// `nurDarunter` only on a document still below it (a print marks only what was not printed).
template <typename Schritt> struct Statustor {
    static constexpr qint32 kUnten = std::numeric_limits<qint32>::min();
    static constexpr qint32 kOben = std::numeric_limits<qint32>::max();
    // The last status below `status`: a step refused from `status` on is allowed up to vor(status).
    static constexpr qint32 vor(qint32 status) { return status - 1; }

    Schritt schritt;
    qint32 von = kUnten;
    qint32 bis = kOben;
    qint32 meldung = 0;
    std::optional<qint32> ziel;
    bool nurDarunter = false;
};

// The row of `schritt`; null when the table has none (the step then has no gate).
template <typename Schritt> const Statustor<Schritt>* Tor(std::span<const Statustor<Schritt>> tore, Schritt schritt)
{
    for (const Statustor<Schritt>& tor : tore)
        if (tor.schritt == schritt)
            return &tor;
    return nullptr;
}

// The message of a step refused at `status`; none when it is allowed.
template <typename Schritt>
std::optional<qint32> Sperrmeldung(std::span<const Statustor<Schritt>> tore, Schritt schritt, qint32 status)
{
    const Statustor<Schritt>* tor = Tor(tore, schritt);
    if (!tor || (status >= tor->von && status <= tor->bis))
        return std::nullopt;
    return tor->meldung;
}

// The status an allowed step sets on a document at `status`; none when it sets none there.
template <typename Schritt>
std::optional<qint32> Zielstatus(std::span<const Statustor<Schritt>> tore, Schritt schritt, qint32 status)
{
    const Statustor<Schritt>* tor = Tor(tore, schritt);
    if (!tor || Sperrmeldung(tore, schritt, status) || !tor->ziel)
        return std::nullopt;
    if (tor->nurDarunter && status >= *tor->ziel)
        return std::nullopt;
    return tor->ziel;
}

} // namespace tarvik::services::document
