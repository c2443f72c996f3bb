/*
 * Holds settings in one in-memory map behind a single instance that is made on first use. Getters
 * look values up through find() and setters store through set(). Both call ensureLoaded() first,
 * so the saved file is in memory before anything is looked up or changed. flush() passes the whole
 * map to PlistWriter, under the path that ensureLoaded() fixed.
 */
#include "engine/platform/UserDefault.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlistReader.h"
#include "engine/platform/PlistWriter.h"

namespace engine {

namespace {
UserDefault* s_instance = nullptr;
}

UserDefault* UserDefault::getInstance() {
    if (!s_instance) s_instance = new UserDefault();
    return s_instance;
}

void UserDefault::destroyInstance() {
    // Deleting null does nothing, so this may run with no instance. Pointers taken earlier from
    // getInstance() are dead afterwards.
    delete s_instance;
    s_instance = nullptr;
}

std::string UserDefault::filePath() {
    const std::string& folder = FileUtils::getInstance()->getWritablePath();
    // The name is appended without a separator, so the folder has to end with one.
    return folder.empty() ? std::string() : folder + kFileName;
}

void UserDefault::ensureLoaded() {
    if (m_loaded) return;
    // Set before the reading, so each early return below also counts as loaded: a missing or
    // unusable file is tried once per instance, not on each access.
    m_loaded = true;
    m_path = filePath();
    const std::string& path = m_path;
    if (path.empty()) {
        log("UserDefault: no writable folder is set; values are kept in memory only");
        return;
    }
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(path)) return;  // first run
    Value root = PlistReader::valueFromString(files->getStringFromFile(path), path);
    if (root.getType() != Value::Type::Map) {
        log("UserDefault: [%s] holds no dictionary; starting with an empty store", path.c_str());
        return;
    }
    m_values = std::move(root.asValueMap());
}

// The result points into m_values, so use it before the store changes; the getters convert it at
// once. Null means absent. A value of another kind is still found, and then the caller's default
// plays no part.
const Value* UserDefault::find(const std::string& key) {
    ensureLoaded();
    if (key.empty()) return nullptr;
    auto it = m_values.find(key);
    return it == m_values.end() ? nullptr : &it->second;
}

void UserDefault::set(const std::string& key, Value value) {
    ensureLoaded();
    if (key.empty()) {
        log("UserDefault: refused to store a value under an empty key");
        return;
    }
    // Replaces the old value together with its kind: an int stored over a string leaves an int.
    m_values[key] = std::move(value);
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    const Value* v = find(key);
    return v ? v->asBool() : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    const Value* v = find(key);
    return v ? v->asInt() : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) {
    const Value* v = find(key);
    return v ? v->asFloat() : defaultValue;
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) {
    const Value* v = find(key);
    return v ? v->asDouble() : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    const Value* v = find(key);
    return v ? v->asString() : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, Value(value)); }
void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, Value(value)); }
void UserDefault::setFloatForKey(const std::string& key, float value) { set(key, Value(value)); }
void UserDefault::setDoubleForKey(const std::string& key, double value) { set(key, Value(value)); }
void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    set(key, Value(value));
}

bool UserDefault::flush() {
    // Needed even when nothing was read or set before: m_path is filled only by loading, and
    // without it the test below would take the store for a memory-only one.
    ensureLoaded();
    if (m_path.empty()) {
        log("UserDefault: cannot flush: no writable folder was set when the store was loaded");
        return false;
    }
    return PlistWriter::writeToFile(Value(m_values), m_path);
}

}  // namespace engine
