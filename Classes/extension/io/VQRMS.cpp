/*
 * Wraps one stream, opened by the constructor for either reading or writing, and leaves the
 * encoding to IOHelper. The file holds no field names or type marks, so reads must follow the
 * order of the writes.
 */
#include "extension/io/VQRMS.h"

#include <cstring>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "extension/io/IOHelper.h"

std::string VQRMS::getFilePath(const char* name) {
    return std::string("/data/data/") + kPackageId + "/" + (name ? name : "");
}

VQRMS::VQRMS(const char* name, bool read) {
    if (!name || !*name) return;
    m_pFile = engine::FileUtils::getInstance()->getSystemCalls().open(getFilePath(name), read ? "rb" : "wb");
}

VQRMS::~VQRMS() { close(); }

void VQRMS::close() {
    if (m_pFile) std::fclose(m_pFile);
    // With the pointer null, the destructor's close after an explicit one does nothing.
    m_pFile = nullptr;
}

void VQRMS::writeInt(int value) {
    if (m_pFile) IOHelper::writeInt(m_pFile, value);
}

int VQRMS::readInt() { return m_pFile ? IOHelper::readInt(m_pFile) : 0; }

void VQRMS::writeUTF(const std::string& text) {
    if (!m_pFile) return;
    // The length counts bytes, not characters; an empty string is stored as its 4-byte length
    // alone.
    if (!IOHelper::writeInt(m_pFile, static_cast<int>(text.size())) || text.empty()) return;
    ENGINE_ASSERT(std::fwrite(text.data(), 1, text.size(), m_pFile) == text.size(), "write error!");
}

char* VQRMS::readUTF() {
    if (!m_pFile) return nullptr;
    const std::string text = IOHelper::readUTF8String(m_pFile);
    char* buffer = new char[text.size() + 1];
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return buffer;
}
