#pragma once

#include <cstdio>
#include <map>
#include <string>

#include "engine/platform/FileUtils.h"

namespace fuzzsupport {

// FileUtils' file calls kept in memory: a file is a string under its full path. Opens for
// reading read the string, opens for writing write a new one that takes the name at close;
// syncs succeed, renames move, removes erase. Nothing touches the disk, so a target that reads
// and writes a file through the seam runs at the speed of its reader. Installs itself into
// FileUtils while it lives.
class MemoryFiles : public engine::FileUtils::SystemCalls {
public:
    MemoryFiles();
    ~MemoryFiles() override;
    MemoryFiles(const MemoryFiles&) = delete;
    MemoryFiles& operator=(const MemoryFiles&) = delete;

    std::map<std::string, std::string> files;  // by full path

    FILE* open(const std::string& path, const char* mode) override;
    bool syncFile(FILE* file) override;
    bool close(FILE* file) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool syncFolder(const std::string& folder) override;
    bool remove(const std::string& path) override;
    Entry entry(const std::string& path) override;

private:
    struct Writing {
        std::string path;
        char* buffer = nullptr;  // open_memstream's, freed at close
        std::size_t size = 0;
    };
    std::map<FILE*, Writing*> m_writing;
};

}  // namespace fuzzsupport
