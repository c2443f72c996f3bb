#pragma once

#include <cstdint>

// SHA-1 (FIPS 180-1). Feed bytes with addBytes, then take the 20-byte digest once.
class SHA1 {
public:
    static constexpr int kDigestBytes = 20;

    SHA1();

    void addBytes(const char* data, int length);
    // Finishes the computation and returns a new 20-byte buffer that the caller releases with
    // delete[]. Further calls give the digest of the same data.
    unsigned char* getDigest();

    // Writes the bytes as " %02x" each to the engine log, as one line (a debugging aid).
    static void hexPrinter(const unsigned char* bytes, int length);

private:
    void processBlock();
    void finish();

    uint32_t m_h[5];
    unsigned char m_block[64];
    int m_blockUsed = 0;
    uint64_t m_totalBytes = 0;
    bool m_finished = false;
};
