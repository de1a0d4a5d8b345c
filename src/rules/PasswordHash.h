#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Salted password hashing for the operator accounts: PBKDF2 with HMAC-SHA256.
namespace PasswordHash {

// Enough to make guessing from a stolen database slow: a fraction of a second a try.
inline constexpr int Iterations = 120000;
inline constexpr int SaltLength = 16;
inline constexpr int HashLength = 32;

// Random bytes from the system's cryptographic source.
QByteArray NewSalt();
// PBKDF2-HMAC-SHA256 (RFC 8018) of the password's bytes.
QByteArray Pbkdf2(QByteArrayView password, QByteArrayView salt, int iterations, int length);
// Compares in a time that depends only on the lengths, never on where the bytes differ.
bool EqualInConstantTime(QByteArrayView left, QByteArrayView right);

} // namespace PasswordHash
