#pragma once

#include <cstdio>
#include <string>

// Single binary values over standard file streams, as the save record and the frame-animation
// files hold them: ints as 4 bytes little-endian two's complement, bools as 1 byte (0 or 1,
// any non-zero byte reads true), strings as a 4-byte byte length followed by that many bytes
// of UTF-8 with no terminator. Static functions only; the caller owns the stream.
class IOHelper {
public:
    IOHelper() = delete;

    // True when all bytes went out. A null stream logs "pfile is null!", a failed write
    // "write error!" (both through the engine-style assertion) and gives false.
    static bool writeInt(FILE* file, int value);
    static bool writeBool(FILE* file, bool value);

    // 0 / false when the bytes are not there (end of file, or fewer than 4 for an int).
    static int readInt(FILE* file);
    static bool readBool(FILE* file);
    // A negative length, or one beyond the bytes left in the file, gives "" after a log line
    // and leaves the stream after the length field.
    static std::string readUTF8String(FILE* file);

    // Copies the asset `name` (found through the search paths) into the writable folder as
    // `name` with every "/" replaced by "_", and returns the copy's full path. A name that is
    // empty, absolute or contains "..", a missing asset or a failed write gives "" after a
    // log line.
    static std::string copyData2WriteablePath(const char* name);
};
