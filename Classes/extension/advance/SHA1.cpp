/*
 * Computes a SHA-1 digest over data fed in pieces. addBytes() gathers input in a 64-byte block and
 * processBlock() folds each full block into the five state words, so how the input is split does
 * not change the result. getDigest() calls finish(), which pads and closes the data; bytes added
 * later are ignored.
 */
#include "extension/advance/SHA1.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/base/Log.h"

namespace {

// n must lie between 1 and 31, as a 32-bit shift by 32 is undefined. The calls here use 1, 5 and
// 30.
uint32_t rotl(uint32_t v, int n) { return (v << n) | (v >> (32 - n)); }

}  // namespace

SHA1::SHA1() : m_h{0x67452301u, 0xEFCDAB89u, 0x98BADCFEu, 0x10325476u, 0xC3D2E1F0u}, m_block{} {}

void SHA1::addBytes(const char* data, int length) {
    if (!data || length <= 0 || m_finished) return;
    for (int i = 0; i < length; ++i) {
        m_block[m_blockUsed++] = static_cast<unsigned char>(data[i]);
        // processBlock() sets the fill count back to 0, which keeps the index inside the block.
        // After 70 bytes, one block has been processed and 6 bytes wait.
        if (m_blockUsed == 64) processBlock();
    }
    m_totalBytes += static_cast<uint64_t>(length);
}

void SHA1::processBlock() {
    uint32_t w[80];
    // Bytes are joined high byte first, whatever the machine's own byte order.
    for (int t = 0; t < 16; ++t)
        w[t] = (uint32_t(m_block[t * 4]) << 24) | (uint32_t(m_block[t * 4 + 1]) << 16) |
               (uint32_t(m_block[t * 4 + 2]) << 8) | uint32_t(m_block[t * 4 + 3]);
    for (int t = 16; t < 80; ++t) w[t] = rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1);
    uint32_t a = m_h[0], b = m_h[1], c = m_h[2], d = m_h[3], e = m_h[4];
    for (int t = 0; t < 80; ++t) {
        uint32_t f, k;
        if (t < 20) {
            f = (b & c) | (~b & d);
            k = 0x5A827999u;
        } else if (t < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1u;
        } else if (t < 60) {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDCu;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6u;
        }
        const uint32_t temp = rotl(a, 5) + f + e + k + w[t];
        e = d;
        d = c;
        c = rotl(b, 30);
        b = a;
        a = temp;
    }
    // The rounds work on copies, and their result is added to the state, which chains each block
    // to the ones before it.
    m_h[0] += a;
    m_h[1] += b;
    m_h[2] += c;
    m_h[3] += d;
    m_h[4] += e;
    m_blockUsed = 0;
}

void SHA1::finish() {
    if (m_finished) return;
    const uint64_t bits = m_totalBytes * 8;
    // There is room for this byte because a full block is processed at once. It bypasses
    // addBytes(), so padding does not count toward the length.
    m_block[m_blockUsed++] = 0x80;
    // The last 8 bytes are kept for the length. After 55 data bytes the marker makes 56 and one
    // block is enough; after 60 it makes 61, so this block is filled with zeros and the length
    // goes into another.
    if (m_blockUsed > 56) {
        while (m_blockUsed < 64) m_block[m_blockUsed++] = 0;
        processBlock();
    }
    while (m_blockUsed < 56) m_block[m_blockUsed++] = 0;
    // High byte first: 3 bytes of data are 24 bits, so the last byte is 0x18.
    for (int i = 7; i >= 0; --i) m_block[m_blockUsed++] = static_cast<unsigned char>(bits >> (i * 8));
    processBlock();
    m_finished = true;
}

unsigned char* SHA1::getDigest() {
    finish();
    unsigned char* digest = new unsigned char[kDigestBytes];
    for (int i = 0; i < 5; ++i) {
        digest[i * 4] = static_cast<unsigned char>(m_h[i] >> 24);
        digest[i * 4 + 1] = static_cast<unsigned char>(m_h[i] >> 16);
        digest[i * 4 + 2] = static_cast<unsigned char>(m_h[i] >> 8);
        digest[i * 4 + 3] = static_cast<unsigned char>(m_h[i]);
    }
    return digest;
}

void SHA1::hexPrinter(const unsigned char* bytes, int length) {
    if (!bytes) return;
    std::string line;
    char piece[4];
    for (int i = 0; i < length; ++i) {
        // A space, two digits and the terminator fill the 4 characters exactly.
        std::snprintf(piece, sizeof piece, " %02x", bytes[i]);
        line += piece;
    }
    engine::logText(line);
}
