/*
 * Hands out one SkeletonData per pair of resolved files and scale, reading the files only when no
 * live data is listed under that key. The map does not retain what it lists: the data's destructor
 * calls forget, which removes the entry before the pointer goes stale. Failures are logged and not
 * remembered, so a later request tries again.
 */
#include "engine/skeleton/SkeletonDataCache.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/skeleton/AtlasReader.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJsonReader.h"

namespace engine::skel {

namespace {
// The full path through FileUtils (search paths, resource root); "" after a log line.
std::string findSkeletonFile(const std::string& name, const char* kind) {
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(name);
    if (fullPath.empty()) log("skeleton: %s file \"%s\" not found", kind, name.c_str());
    return fullPath;
}
}  // namespace

SkeletonDataCache* SkeletonDataCache::getInstance() {
    static SkeletonDataCache* instance = new SkeletonDataCache();
    return instance;
}

SkeletonData* SkeletonDataCache::getSkeletonData(const std::string& jsonFile,
                                                 const std::string& atlasFile, float scale) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(scale > 0.f) || !std::isfinite(scale)) {
        log("skeleton: \"%s\" asked for at scale %g; the scale must be a positive number",
            jsonFile.c_str(), static_cast<double>(scale));
        return nullptr;
    }
    const std::string atlasPath = findSkeletonFile(atlasFile, "atlas");
    if (atlasPath.empty()) return nullptr;
    const std::string jsonPath = findSkeletonFile(jsonFile, "skeleton");
    if (jsonPath.empty()) return nullptr;

    char scaleText[32];
    // Nine significant digits tell any two floats apart: 0.5 becomes "0.5" and 0.1f becomes
    // "0.100000001".
    std::snprintf(scaleText, sizeof scaleText, "%.9g", static_cast<double>(scale));
    const std::string key = jsonPath + '\n' + atlasPath + '\n' + scaleText;
    auto it = m_entries.find(key);
    // Listed data comes back without a new reference, so a caller that keeps it must retain it.
    if (it != m_entries.end()) return it->second;

    FileUtils* files = FileUtils::getInstance();
    std::set<std::string> regions;
    std::string fault;
    if (!AtlasReader::readRegionNames(files->getStringFromFile(atlasPath), &regions, &fault)) {
        log("skeleton: atlas \"%s\" %s", atlasFile.c_str(), fault.c_str());
        return nullptr;
    }
    SkeletonData* data =
        SkeletonJsonReader::read(files->getStringFromFile(jsonPath), jsonFile, atlasFile, regions, scale);
    if (!data) return nullptr;
    // Set only after a successful read; from here on the destructor unlists the data.
    data->m_cacheKey = key;
    m_entries[key] = data;
    return data;
}

void SkeletonDataCache::forget(SkeletonData* data) {
    auto it = m_entries.find(data->m_cacheKey);
    // The pointer is compared as well, so data can remove only its own entry.
    if (it != m_entries.end() && it->second == data) m_entries.erase(it);
}

}  // namespace engine::skel
