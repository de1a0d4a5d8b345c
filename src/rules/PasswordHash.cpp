/*
 * Derives password hashes with PBKDF2 over HMAC-SHA256 and compares them byte by byte without
 * stopping at the first difference. The Hmac class builds the two padded key blocks once from the
 * password. Pbkdf2 then calls it for every round of every output block, reusing its two hash
 * objects, so each call must reset them first. NewSalt fills SaltLength bytes from the system
 * random generator, and that salt goes to Pbkdf2 together with the password.
 */
#include "rules/PasswordHash.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QtEndian>

namespace {

constexpr int BlockSize = 64;
constexpr auto Algorithm = QCryptographicHash::Sha256;

// HMAC-SHA256 with the key's inner and outer pads prepared once, since PBKDF2 runs it with the
// same key a hundred thousand times.
class Hmac
{
public:
    explicit Hmac(QByteArrayView key) : m_inner(Algorithm), m_outer(Algorithm)
    {
        // A key longer than the 64-byte block is replaced by its 32-byte SHA-256 digest. Any
        // shorter block is then zero-filled to 64 bytes by the resize below.
        QByteArray block =
            key.size() > BlockSize ? QCryptographicHash::hash(key, Algorithm) : key.toByteArray();
        block.resize(BlockSize, '\0');
        QByteArray innerPad(BlockSize, '\0');
        QByteArray outerPad(BlockSize, '\0');
        for (int index = 0; index < BlockSize; ++index) {
            // 0x36 and 0x5c are the inner and outer pad bytes that HMAC defines.
            innerPad[index] = char(block[index] ^ 0x36);
            outerPad[index] = char(block[index] ^ 0x5c);
        }
        m_innerPad = innerPad;
        m_outerPad = outerPad;
    }

    QByteArray operator()(QByteArrayView message)
    {
        // Resetting first lets one Hmac serve many messages in turn; without it each result would
        // also hash the data of earlier calls.
        m_inner.reset();
        m_inner.addData(m_innerPad);
        m_inner.addData(message);
        m_outer.reset();
        m_outer.addData(m_outerPad);
        m_outer.addData(m_inner.resultView());
        return m_outer.result();
    }

private:
    QCryptographicHash m_inner;
    QCryptographicHash m_outer;
    QByteArray m_innerPad;
    QByteArray m_outerPad;
};

} // namespace

namespace PasswordHash {

QByteArray NewSalt()
{
    QByteArray salt(SaltLength, '\0');
    for (char &byte : salt)
        byte = char(QRandomGenerator::system()->bounded(256));
    return salt;
}

QByteArray Pbkdf2(QByteArrayView password, QByteArrayView salt, int iterations, int length)
{
    Hmac hmac(password);
    QByteArray derived;
    // Each pass adds one 32-byte block, numbered from 1. A length of 40 takes two passes, 64
    // bytes, cut to 40 on return; a length of zero or less gives an empty result.
    for (quint32 blockIndex = 1; derived.size() < length; ++blockIndex) {
        QByteArray first = salt.toByteArray();
        const quint32 bigEndianIndex = qToBigEndian(blockIndex);
        first.append(reinterpret_cast<const char *>(&bigEndianIndex), sizeof bigEndianIndex);
        QByteArray u = hmac(first);
        QByteArray block = u;
        // The first round is the HMAC of salt and block number. Each further round hashes the
        // previous round's output and XORs it into the block, so an iterations count of 1 or less
        // leaves the first HMAC as the block.
        for (int round = 1; round < iterations; ++round) {
            u = hmac(u);
            for (qsizetype index = 0; index < block.size(); ++index)
                block[index] = char(block[index] ^ u[index]);
        }
        derived += block;
    }
    return derived.left(length);
}

bool EqualInConstantTime(QByteArrayView left, QByteArrayView right)
{
    // Different lengths return at once, so only the lengths can change the time taken.
    if (left.size() != right.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype index = 0; index < left.size(); ++index)
        difference |= static_cast<unsigned char>(left[index] ^ right[index]);
    return difference == 0;
}

} // namespace PasswordHash
