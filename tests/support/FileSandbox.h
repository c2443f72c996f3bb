#pragma once

#include <string>

#include "support/TempFolder.h"

namespace testsupport {

// A fresh FileUtils over a temporary folder: "<tmp>/res/" as the resource root and
// "<tmp>/save/" as the writable folder. The key-value store is reset on entry and exit (it
// binds to the writable folder it first loads from), FileUtils is destroyed on exit and the
// folder removed, so tests that touch files stay independent of each other.
class FileSandbox {
public:
    FileSandbox();
    ~FileSandbox();
    FileSandbox(const FileSandbox&) = delete;
    FileSandbox& operator=(const FileSandbox&) = delete;

    const std::string& root() const { return m_root; }          // ends in "/"
    const std::string& writable() const { return m_writable; }  // ends in "/"

    // Writes `content` to root() + relative, making the folders on the way.
    void addResource(const std::string& relative, const std::string& content) const;
    // Writes `content` to an absolute path, making the folders on the way.
    static void writeFile(const std::string& path, const std::string& content);
    // The whole file, "" when it cannot be read (reads past FileUtils, for checks).
    static std::string readFile(const std::string& path);

private:
    TempFolder m_base;  // removed after the destructor has let FileUtils go
    std::string m_root;
    std::string m_writable;
};

}  // namespace testsupport
