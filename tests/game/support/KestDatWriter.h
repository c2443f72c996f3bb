/*
 * Turns nested structs into one byte string: numbers as four bytes, strings with their length in
 * front, lists with their count in front. Counts are taken from the vectors, so put yields
 * consistent files; a broken one is made by chaining putInt and putString directly or by altering
 * the bytes afterwards.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes frame-animation ".dat" files in the layout KestAnimationLoader reads, so tests can
// make normal files and break them on purpose.
namespace kesttest {

struct Module {
    std::string name;
    int x = 0, y = 0, flip = 0, rotate = 0;
};

struct Frame {
    int duration = 1;
    int flag = 0;
    std::vector<Module> modules;
    int red[4] = {0, 0, 0, 0};    // x, y, width, height, y down
    int green[4] = {0, 0, 0, 0};
};

struct Clip {
    std::string name;
    std::vector<Frame> frames;
};

struct Animation {
    std::string header = "kest animation";
    std::string name;
    std::vector<Clip> clips;
};

class DatWriter {
public:
    // Lowest byte first: 300 becomes 2C 01 00 00. The unsigned cast gives negative values their
    // two's complement bytes, so -1 is four times FF.
    DatWriter& putInt(int32_t value) {
        const uint32_t u = static_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) m_bytes.push_back(static_cast<char>((u >> shift) & 0xFF));
        return *this;
    }
    // No terminator is written: "ab" becomes 02 00 00 00 61 62, and an empty string is just four
    // zero bytes.
    DatWriter& putString(const std::string& text) {
        putInt(static_cast<int32_t>(text.size()));
        m_bytes += text;
        return *this;
    }
    DatWriter& put(const Animation& animation) {
        putString(animation.header).putString(animation.name).putInt(static_cast<int32_t>(animation.clips.size()));
        for (const Clip& clip : animation.clips) {
            putString(clip.name).putInt(static_cast<int32_t>(clip.frames.size()));
            for (const Frame& frame : clip.frames) {
                // A frame without modules takes 44 bytes: these three numbers plus the eight of
                // its two boxes. Each module adds 20 bytes and its name's length.
                putInt(frame.duration).putInt(frame.flag).putInt(static_cast<int32_t>(frame.modules.size()));
                for (const Module& m : frame.modules) putString(m.name).putInt(m.x).putInt(m.y).putInt(m.flip).putInt(m.rotate);
                for (int v : frame.red) putInt(v);
                for (int v : frame.green) putInt(v);
            }
        }
        return *this;
    }
    const std::string& bytes() const { return m_bytes; }

    static std::string of(const Animation& animation) { return DatWriter().put(animation).bytes(); }

private:
    std::string m_bytes;
};

}  // namespace kesttest
