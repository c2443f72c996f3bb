#include "profile/RecordStore.h"

#include <filesystem>
#include <system_error>

#include "shell/Tools.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

std::string RecordStore::getRecordPath(const char* name) {
    const std::string folder = engine::FileUtils::getInstance()->getWritablePath();
    if (folder.empty() || !name) return std::string();
    // The record name is the program's own; still passed as an argument, never as the format.
    return folder + Tools::stringWithFormat("%s_db", name);
}

FILE* RecordStore::openRecordStore(const char* name, RMS_Operator op) {
    const std::string path = getRecordPath(name);
    if (path.empty()) return nullptr;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (op == RMS_Read) return files->getSystemCalls().open(path, "rb");
    return files->beginDurableWrite(path);
}

bool RecordStore::commitRecordStore(const char* name, FILE* file, bool ok) {
    if (!file) return false;
    return engine::FileUtils::getInstance()->finishDurableWrite(file, getRecordPath(name), ok);
}

void RecordStore::removeStaleTemporary(const char* name) {
    const std::string path = getRecordPath(name);
    if (!path.empty()) engine::FileUtils::getInstance()->removeStaleTemporary(path);
}

bool RecordStore::isExis(const char* name) {
    const std::string path = getRecordPath(name);
    engine::log("record file: %s", path.c_str());
    if (path.empty()) return false;
    // Whether the name is there, not whether it opens: a record that exists but cannot be
    // read must never count as absent, or start-up writes a fresh profile over it. A status
    // that cannot be had (a folder on the way that cannot be searched) counts as present.
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, ec);
    if (ec) return ec != std::errc::no_such_file_or_directory;
    return std::filesystem::exists(status);
}
