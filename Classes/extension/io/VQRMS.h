#pragma once

#include <cstdio>
#include <string>

// A record file of ints and length-prefixed strings in the app's private data folder
// ("/data/data/<package>/<name>" on the phone). The content is whatever the caller writes,
// in IOHelper's encoding. Dormant: no running path reaches it. Where the folder does not
// exist (a desktop host), the file simply does not open: isExist() is the caller's test.
class VQRMS {
public:
    static constexpr const char* kPackageId = "com.tornvale.game";

    static std::string getFilePath(const char* name);

    // Opens the file "rb" when `read`, else "wb" (created or emptied), through FileUtils'
    // system calls.
    VQRMS(const char* name, bool read);
    ~VQRMS();
    VQRMS(const VQRMS&) = delete;
    VQRMS& operator=(const VQRMS&) = delete;

    bool isExist() const { return m_pFile != nullptr; }
    void close();

    // Nothing happens (0, "" or null) on a file that did not open.
    void writeInt(int value);
    int readInt();
    void writeUTF(const std::string& text);
    // A new buffer of the string's bytes and a terminating zero, released by the caller with
    // delete[]; a bad length gives an empty string, as IOHelper::readUTF8String does.
    char* readUTF();

private:
    FILE* m_pFile = nullptr;  // owned; null when not open
};
