#pragma once

#include <string>

#include "engine/base/Value.h"

// Values kept in the engine's key-value store, optionally guarded by a digest: every value
// saved or loaded is also appended, as text, to a cache; generateCRC stores the SHA-1 of the
// cache under "crc", and a later run that loads the same keys in the same order can tell with
// checkCRC whether the stored values were edited. Also tells the first run after installation
// ("FirstPlay"). Dormant: no running path reaches it.
class UserRecord {
public:
    // Made on first use, then init() runs.
    static UserRecord* shared();
    static void purge();

    virtual ~UserRecord();
    // Reads "FirstPlay" (default true); on the first run sets the flag and stores false.
    virtual void init();

    bool isFirstPlay() const { return m_bFirstPlay; }
    void clearCache() { m_sCache.clear(); }
    // The digest of the cache under "crc".
    void generateCRC();
    // True when the stored "crc" equals the digest of the cache.
    bool checkCRC() const;
    // Flushes the key-value store.
    void over();

    // Arrays are stored as the Base64 of a list text: each element (ints in decimal, strings as
    // they are) followed by ",", or "null" for an empty array. A null key or array is a caller
    // error: logged ("key", "key && array") and nothing happens.
    void saveIntegerArray(const char* key, const engine::ValueVector* array);
    // Every piece of the decoded list that ends with "," becomes an int (0 for non-digits).
    void loadIntegerArray(const char* key, engine::ValueVector* array);
    void saveStringArray(const char* key, const engine::ValueVector* array);
    void loadStringArray(const char* key, engine::ValueVector* array);
    void saveBool(const char* key, bool value);
    void loadBool(const char* key, bool* value);
    void saveInt(const char* key, int value);
    // Appends the stored value as the store renders it as text.
    void loadInt(const char* key, int* value);
    void saveFloat(const char* key, float value);

    // The 20 digest bytes as unsigned decimal numbers with no separator.
    static std::string getDigestString(const unsigned char* digest);

protected:
    UserRecord() = default;

private:
    std::string digestOfCache() const;
    void saveList(const char* key, const engine::ValueVector* array, bool asIntegers);
    void loadList(const char* key, engine::ValueVector* array, bool asIntegers);

    bool m_bFirstPlay = false;
    std::string m_sCache;

    static UserRecord* s_instance;
};
