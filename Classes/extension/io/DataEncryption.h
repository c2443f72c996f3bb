#pragma once

#include <string>

// Copies an asset unchanged into the writable folder under the same name.
// Dormant: no running path reaches it.
class DataEncryption {
public:
    DataEncryption() = default;
    ~DataEncryption() = default;

    // The copy of the asset "res".
    void decodeData();
    // A name that is empty, absolute or contains "..", a missing asset or a failed write is
    // logged and copies nothing. True when the copy was written.
    bool copyData(const std::string& name);
    void deleteData() {}
};
