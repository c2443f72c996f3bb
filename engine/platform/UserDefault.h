#pragma once

#include <string>

#include "engine/base/Value.h"

// The key-value store: bools, ints, floats, doubles and strings by key, kept as the property
// list "UserDefault.xml" (a <dict>) in the writable folder.
//
// Life: the file is read on the first get or set, not when the instance is made. Sets change
// memory only; flush() writes the whole store (temporary file, then rename). A value read
// under another kind converts as Value does (an int read as a string gives its decimal text).
// A file that cannot be read as a dictionary is logged and the store starts empty, but the
// file stays as it is until the next flush. The store stays bound to the file it was loaded
// from: with no writable folder at that moment it lives in memory and flush() logs and fails
// (writing it later to a folder set since would overwrite a file it never read).
namespace engine {

class UserDefault {
public:
    static UserDefault* getInstance();
    // Drops the instance with any unflushed changes (as a killed process would); the next
    // getInstance() reads the file again.
    static void destroyInstance();

    static constexpr const char* kFileName = "UserDefault.xml";

    // An absent key, or an empty one, gives the default.
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.f);
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");

    // An empty key is logged and ignored.
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Writes every value to the file; false after a log line when it cannot.
    bool flush();

    // Full path of the store's file ("" with no writable folder).
    static std::string filePath();

private:
    UserDefault() = default;
    void ensureLoaded();
    const Value* find(const std::string& key);
    void set(const std::string& key, Value value);

    bool m_loaded = false;
    std::string m_path;  // the file loaded from and flushed to; "" for a memory-only store
    ValueMap m_values;
};

}  // namespace engine
