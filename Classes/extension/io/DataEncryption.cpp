/*
 * Reads an asset found through the search paths whole into memory and writes the same bytes under
 * the writable folder; no step alters them.
 */
#include "extension/io/DataEncryption.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

void DataEncryption::decodeData() { copyData("res"); }

bool DataEncryption::copyData(const std::string& name) {
    // The name is appended to the writable path as it stands, so it must stay relative and free of
    // "..".
    if (name.empty() || name[0] == '/' || name.find("..") != std::string::npos) {
        engine::log("DataEncryption: refused asset name [%s]", name.c_str());
        return false;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string source = files->fullPathForFilename(name);
    if (source.empty()) {
        engine::log("DataEncryption: asset [%s] not found", name.c_str());
        return false;
    }
    const std::vector<unsigned char> data = files->getDataFromFile(source);
    // Binary, through a temporary file renamed over the old copy.
    return files->writeDataToFile(data, files->getWritablePath() + name);
}
