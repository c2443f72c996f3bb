#pragma once

#include <string>

namespace testsupport {

// tests/fixtures/<relative>
std::string fixturePath(const std::string& relative);
// Resources/<relative>
std::string resourcePath(const std::string& relative);

}  // namespace testsupport
