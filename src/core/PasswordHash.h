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

} // namespace tarvik::PasswordHash
