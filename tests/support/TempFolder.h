#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport {

// A fresh empty folder under the system temp folder (or `under`), removed with its contents at
// the end of the scope: the one temporary folder of the tests, the soak, the benchmarks and the
// fuzz targets (header-only, so that those need nothing of the test library). path() ends in
// "/"; it is "" when no folder could be made.
class TempFolder {
public:
    TempFolder() : TempFolder(std::filesystem::temp_directory_path()) {}
    explicit TempFolder(const std::filesystem::path& under) {
        std::string pattern = (under / "tornvale-XXXXXX").string();
        if (mkdtemp(&pattern[0])) m_path = pattern + "/";
    }
    ~TempFolder() {
        std::error_code ec;
        if (!m_path.empty() && !m_bKept) std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return m_path; }
    // Leaves the folder in place at the end of the scope (a failed soak run keeps what the
    // game wrote, for a look).
    void keep() { m_bKept = true; }

private:
    std::string m_path;
    bool m_bKept = false;
};

}  // namespace testsupport
