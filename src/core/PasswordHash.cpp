/*
 * Creates and checks password hashes through libsodium. Both directions first make sure the
 * library is initialised and hand it the UTF-8 bytes of the password, so a password with umlauts
 * is checked against the same bytes it was hashed from. The cost is one atomic value for the whole
 * process.
 */
#include "core/PasswordHash.h"

#include <atomic>
#include <sodium.h>
#include <stdexcept>

namespace tarvik::PasswordHash {

namespace {
void ensureInit()
{
    // The static is set once, even with several threads arriving together; a failed start is
    // remembered, so later calls throw as well. sodium_init returns 1 when it already ran, which
    // counts as success.
    static const bool ok = sodium_init() >= 0;
    if (!ok)
        throw std::runtime_error("libsodium could not be initialised");
}

std::atomic<Cost> g_cost { Cost::Interactive };
} // namespace

QString hash(const QString& password)
{
    ensureInit();
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // Interactive limits: fast enough for a log-in, strong enough for stored hashes (the lowest
    // only in test programs, see setCost).
    const bool lowest = g_cost.load() == Cost::Lowest;
    if (crypto_pwhash_str_alg(out, pw.constData(), static_cast<unsigned long long>(pw.size()),
            lowest ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
            lowest ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool verify(const QString& storedHash, const QString& password)
{
    ensureInit();
    if (!storedHash.startsWith(QLatin1String("$argon2id$")))
        return false;
    const QByteArray stored = storedHash.toLatin1();
    const QByteArray pw = password.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), pw.constData(), static_cast<unsigned long long>(pw.size())) == 0;
}

void setCost(Cost cost)
{
    g_cost.store(cost);
}

} // namespace tarvik::PasswordHash
