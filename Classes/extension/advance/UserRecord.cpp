/*
 * Stores typed values under keys and gathers their text in a cache, whose SHA-1 digest can be
 * stored or compared. Saves and loads append to the same cache, so the digest depends on the order
 * of calls and on everything added since the last clearCache(). A caller saves its values, calls
 * generateCRC() and then over(). To check them it starts with an empty cache, loads the same keys
 * in the same order and calls checkCRC().
 */
#include "extension/advance/UserRecord.h"

#include <cstdlib>
#include <memory>

#include "shell/Tools.h"
#include "engine/base/Log.h"
#include "engine/platform/UserDefault.h"
#include "extension/advance/SHA1.h"
#include "extension/advance/base64.h"

namespace {

constexpr const char* kFirstPlayKey = "FirstPlay";
constexpr const char* kCrcKey = "crc";
constexpr const char* kEmptyList = "null";

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

int decimal(const std::string& text) {
    // Digits only, as atoi reads them; clamped instead of overflowing.
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    // For example, "3000000000" gives 2147483647. Text beyond the range of long long is already
    // held at that type's limit by strtoll, so it ends here too.
    if (v > 2147483647LL) return 2147483647;
    // Written as a subtraction because 2147483648 does not fit in an int, so the negated literal
    // would have a wider type.
    if (v < -2147483648LL) return -2147483647 - 1;
    return static_cast<int>(v);
}

}  // namespace

UserRecord* UserRecord::s_instance = nullptr;

UserRecord* UserRecord::shared() {
    if (!s_instance) {
        s_instance = new UserRecord();
        s_instance->init();
    }
    return s_instance;
}

// The next shared() makes a new instance with an empty cache. Its init() finds "FirstPlay" already
// stored as false, so isFirstPlay() is false from then on, even within the first run.
void UserRecord::purge() {
    delete s_instance;
    s_instance = nullptr;
}

UserRecord::~UserRecord() = default;

void UserRecord::init() {
    if (store()->getBoolForKey(kFirstPlayKey, true)) {
        m_bFirstPlay = true;
        store()->setBoolForKey(kFirstPlayKey, false);
        // Flushed at once, so a first run that ends abruptly is still not counted as the first
        // again.
        store()->flush();
    } else {
        m_bFirstPlay = false;
    }
}

std::string UserRecord::getDigestString(const unsigned char* digest) {
    std::string text;
    if (!digest) return text;
    // Numbers are not zero padded: bytes 10, 0 and 255 give "100255". The length therefore varies
    // from 20 to 60 characters, and the text serves for comparing, not for getting the bytes back.
    for (int i = 0; i < SHA1::kDigestBytes; ++i) text += std::to_string(static_cast<unsigned>(digest[i]));
    return text;
}

std::string UserRecord::digestOfCache() const {
    SHA1 sha;
    sha.addBytes(m_sCache.data(), static_cast<int>(m_sCache.size()));
    // The digest array belongs to the caller, and the array form of unique_ptr frees it with
    // delete[].
    std::unique_ptr<unsigned char[]> digest(sha.getDigest());
    return getDigestString(digest.get());
}

// Sets the value in the store without flushing it; over() does that.
void UserRecord::generateCRC() { store()->setStringForKey(kCrcKey, digestOfCache()); }

bool UserRecord::checkCRC() const { return store()->getStringForKey(kCrcKey) == digestOfCache(); }

void UserRecord::over() { store()->flush(); }

void UserRecord::saveList(const char* key, const engine::ValueVector* array, bool asIntegers) {
    if (!ENGINE_ASSERT(key && array, "key && array")) return;
    std::string text;
    for (const engine::Value& v : *array)
        text += (asIntegers ? Tools::stringWithFormat("%d", v.asInt()) : v.asString()) + ",";
    // The integers 1 and 20 give "1,20,". The word for an empty list has no comma, so loadList
    // finds no piece in it and returns an empty array. String elements must hold no comma
    // themselves, since loadList splits there.
    if (array->empty()) text = kEmptyList;
    store()->setStringForKey(key, base64_encode(reinterpret_cast<const unsigned char*>(text.data()),
                                                static_cast<unsigned int>(text.size())));
    // The cache takes the plain list text, not its Base64 form, to match what loadList appends
    // after decoding.
    m_sCache += text;
}

void UserRecord::loadList(const char* key, engine::ValueVector* array, bool asIntegers) {
    if (!ENGINE_ASSERT(key && array, "key && array")) return;
    array->clear();
    const std::string text = base64_decode(store()->getStringForKey(key));
    // Only pieces closed by "," count: a list cut short loses its last piece, not its meaning.
    std::size_t from = 0;
    // With "1,20," the commas at 1 and 4 give the pieces "1" and "20"; the search from 5 then
    // finds nothing and the loop ends.
    for (std::size_t at = text.find(','); at != std::string::npos; at = text.find(',', from)) {
        const std::string piece = text.substr(from, at - from);
        if (asIntegers)
            array->push_back(engine::Value(decimal(piece)));
        else
            array->push_back(engine::Value(piece));
        from = at + 1;
    }
    // The whole decoded text is added, including an unclosed last piece that gave no element, so a
    // shortened list also changes the digest.
    m_sCache += text;
}

void UserRecord::saveIntegerArray(const char* key, const engine::ValueVector* array) { saveList(key, array, true); }

void UserRecord::loadIntegerArray(const char* key, engine::ValueVector* array) { loadList(key, array, true); }

void UserRecord::saveStringArray(const char* key, const engine::ValueVector* array) { saveList(key, array, false); }

void UserRecord::loadStringArray(const char* key, engine::ValueVector* array) { loadList(key, array, false); }

void UserRecord::saveBool(const char* key, bool value) {
    if (!ENGINE_ASSERT(key, "key")) return;
    store()->setBoolForKey(key, value);
    m_sCache += value ? "true" : "false";
}

void UserRecord::loadBool(const char* key, bool* value) {
    if (!ENGINE_ASSERT(key && value, "key")) return;
    *value = store()->getBoolForKey(key, false);
    m_sCache += *value ? "true" : "false";
}

void UserRecord::saveInt(const char* key, int value) {
    if (!ENGINE_ASSERT(key, "key")) return;
    store()->setIntegerForKey(key, value);
    m_sCache += Tools::stringWithFormat("%d", value);
}

void UserRecord::loadInt(const char* key, int* value) {
    if (!ENGINE_ASSERT(key && value, "key")) return;
    *value = store()->getIntegerForKey(key, 0);
    m_sCache += store()->getStringForKey(key);
}

void UserRecord::saveFloat(const char* key, float value) {
    if (!ENGINE_ASSERT(key, "key")) return;
    store()->setFloatForKey(key, value);
    // "%f" writes six decimals, so 0.5 enters the cache as "0.500000".
    m_sCache += Tools::stringWithFormat("%f", static_cast<double>(value));
}
