/*
 * Prefixes a relative path with a compile-time root and a slash, without checking that the file
 * exists.
 */
#include "support/TestPaths.h"

namespace testsupport {

std::string fixturePath(const std::string& relative) {
    return std::string(TORNVALE_FIXTURES_DIR) + "/" + relative;
}

std::string resourcePath(const std::string& relative) {
    return std::string(TORNVALE_RESOURCES_DIR) + "/" + relative;
}

}  // namespace testsupport
