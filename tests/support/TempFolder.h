#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace benchsupport {

// A temporary folder, removed with its contents at the end of the scope; path() is "" when
// none could be made.
class TempFolder {
public:
    TempFolder() : m_path((std::filesystem::temp_directory_path() / "tornvale-bench-XXXXXX").string()) {
        if (!mkdtemp(&m_path[0])) m_path.clear();
    }
    ~TempFolder() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace benchsupport
