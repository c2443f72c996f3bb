#include "support/TestPaths.h"

#include <cstdlib>
#include <filesystem>

namespace testsupport {

std::string fixturePath(const std::string& relative) {
    return std::string(TORNVALE_FIXTURES_DIR) + "/" + relative;
}

std::string resourcePath(const std::string& relative) {
    return std::string(TORNVALE_RESOURCES_DIR) + "/" + relative;
}

std::string makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tornvale-test-XXXXXX").string();
    char* dir = mkdtemp(&pattern[0]);
    return dir ? std::string(dir) + "/" : std::string();
}

void removeTree(const std::string& dir) {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
}

}  // namespace testsupport
