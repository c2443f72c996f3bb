#pragma once

#include <string>

namespace testsupport {

// tests/fixtures/<relative>
std::string fixturePath(const std::string& relative);
// Resources/<relative>
std::string resourcePath(const std::string& relative);
// A fresh empty folder under the system temp folder, ending in "/"; removed by removeTree.
std::string makeTempDir();
void removeTree(const std::string& dir);

}  // namespace testsupport
