/*
 * Points the shared FileUtils at two folders of a new temporary directory and drops it, with
 * UserDefault, at both ends of the object's life; since both are process-wide singletons, only one
 * sandbox can be in force at a time.
 */
#include "support/FileSandbox.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace testsupport {

FileSandbox::FileSandbox() {
    m_root = m_base.path() + "res/";
    m_writable = m_base.path() + "save/";
    std::filesystem::create_directories(m_root);
    std::filesystem::create_directories(m_writable);
    engine::UserDefault::destroyInstance();
    engine::FileUtils::destroyInstance();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(m_root);
    files->setWritablePath(m_writable);
}

FileSandbox::~FileSandbox() {
    engine::UserDefault::destroyInstance();
    engine::FileUtils::destroyInstance();
}

// m_root ends in "/", so plain joining works: "a/b.json" lands in res/a/b.json under the temporary
// folder.
void FileSandbox::addResource(const std::string& relative, const std::string& content) const {
    writeFile(m_root + relative, content);
}

// An existing file is replaced, and binary mode keeps the bytes as given.
void FileSandbox::writeFile(const std::string& path, const std::string& content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << content;
}

std::string FileSandbox::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testsupport
