/*
 * Gives a fuzz target a temp folder with separate resource and save folders, points a fresh
 * FileUtils at them and fills them with files. The constructor must finish before anything is
 * written, as the write and copy methods build their paths from the two roots it sets up. A failed
 * copy aborts the run, so that a target does not go on without its input files.
 */
#include "ContentRoot.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <unistd.h>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace fuzzsupport {

namespace {

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
}

// TMPDIR when set; else /dev/shm where there is one: the profile syncs every save to disk, which
// on a real disk makes the save-record target some thirty times slower.
std::filesystem::path tempFolder() {
    if (std::getenv("TMPDIR")) return std::filesystem::temp_directory_path();
    std::error_code ec;
    // The error code makes a missing folder answer false instead of throwing; access then rules
    // out one that exists but cannot be written.
    if (std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

}  // namespace

ContentRoot::ContentRoot()
    : m_base(tempFolder()), m_root(m_base.path() + "res/"), m_writable(m_base.path() + "save/") {
    // Checked before any folder is made: with an empty base the two roots would be the relative
    // paths "res/" and "save/" in the current directory.
    if (m_base.path().empty()) {
        std::perror("fuzz: mkdtemp");
        std::abort();
    }
    std::filesystem::create_directories(m_root);
    std::filesystem::create_directories(m_writable);
    // Instances left from earlier would keep their old paths and values, so both go before
    // getInstance makes a new FileUtils.
    engine::UserDefault::destroyInstance();
    engine::FileUtils::destroyInstance();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(m_root);
    files->setWritablePath(m_writable);
}

ContentRoot::~ContentRoot() {
    engine::UserDefault::destroyInstance();
    engine::FileUtils::destroyInstance();
}

void ContentRoot::write(const std::string& relative, const std::string& bytes) const {
    writeFile(m_root + relative, bytes);
}

void ContentRoot::writeWritable(const std::string& relative, const std::string& bytes) const {
    writeFile(m_writable + relative, bytes);
}

void ContentRoot::writePicture(const std::string& relative, unsigned width, unsigned height) const {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    auto big32 = [&png](unsigned v) {
        // Highest byte first, as PNG stores numbers: 300 (0x12C) is appended as 00 00 01 2C.
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xFF);
    };
    // The length of the header's data: 4 bytes of width, 4 of height and the 5 single-byte fields.
    big32(13);
    png += "IHDR";
    big32(width);
    big32(height);
    // Bit depth 8, RGBA, then compression, filter and interlace; the CRC is never checked.
    png += std::string("\x08\x06\x00\x00\x00", 5);
    big32(0);
    write(relative, png);
}

void ContentRoot::copyFromSource(const std::string& sourceFolder, const std::string& relative) const {
    const std::filesystem::path to = m_root + relative;
    std::filesystem::create_directories(to);
    // Subfolders come along, and copying over files from an earlier call replaces them instead of
    // failing.
    const auto options =
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing;
    std::error_code ec;
    std::filesystem::copy(sourcePath(sourceFolder), to, options, ec);
    if (ec) {
        std::fprintf(stderr, "fuzz: cannot copy %s: %s\n", sourceFolder.c_str(), ec.message().c_str());
        std::abort();
    }
}

std::string ContentRoot::sourcePath(const std::string& relative) {
    // The macro has to be a string literal, because the slash is joined to it at compile time.
    return std::string(TORNVALE_SOURCE_DIR "/") + relative;
}

}  // namespace fuzzsupport
