#pragma once

#include <string>

namespace engine {

// The path of a file that a content file names (a sheet's texture, a font's page picture, a
// particle texture): `named` is taken relative to the folder of `contentFile`
// ("pic/a.plist" naming "a.png" gives "pic/a.png"). Content may only name files under the
// resource root: an empty, absolute or ".." name gives "" after a log line that starts with
// `reader` and names both files.
std::string pathBesideContent(const std::string& contentFile, const std::string& named, const char* reader);

}  // namespace engine
