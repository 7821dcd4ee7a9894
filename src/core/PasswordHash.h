#pragma once

#include <QString>

namespace tarvik::PasswordHash {

// Argon2id hash of a password in the self-describing text form of libsodium
// ("$argon2id$v=19$m=...,t=...,p=...$salt$hash"), at most 128 characters.
QString hash(const QString& password);

// True when the password matches the stored hash; false for a wrong password and for a stored
// value that is not such a hash (a plain-text password left over from an old database never
// matches).
bool verify(const QString& storedHash, const QString& password);

// The limits new hashes are made with. The program always uses libsodium's interactive limits
// (64 MiB, two passes); test programs, which log in and set passwords hundreds of times, switch
// to the lowest ones at start. Verification reads the limits from the stored hash either way.
enum class Cost { Interactive, Lowest };
void setCost(Cost cost);

} // namespace tarvik::PasswordHash
