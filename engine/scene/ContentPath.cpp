/*
 * Joins a name found in a content file to that file's own folder; a refused name comes back as an
 * empty string, which callers must check for.
 */
#include "engine/scene/ContentPath.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

std::string pathBesideContent(const std::string& contentFile, const std::string& named, const char* reader) {
    if (!FileUtils::isSafeRelativePath(named)) {
        log("%s: [%s] names [%s]: refused, content may only name relative paths under the resource root",
            reader, contentFile.c_str(), named.c_str());
        return std::string();
    }
    const std::size_t slash = contentFile.rfind('/');
    if (slash == std::string::npos) return named;
    // The + 1 keeps the slash itself: in "pic/a.plist" it is at 3, so the prefix is "pic/".
    return contentFile.substr(0, slash + 1) + named;
}

}  // namespace engine
