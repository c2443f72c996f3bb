/*
 * Reads a text font description into lookup tables and measures text with them. parse() goes line
 * by line: splitLine() cuts a line into a tag and values, readInt() checks each number, and the
 * tag decides which table is filled. Checks that need the whole file run after the last line.
 * measure() then uses only the tables, through findGlyph() and getKerning(), so it needs a
 * successful parse() to give a useful size.
 */
#include "engine/scene/BitmapFont.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "engine/scene/Utf8.h"

namespace engine {

namespace {

// Glyph and pixel values above this are taken as corrupt, not as a real font.
constexpr long kMaxPixelValue = 1 << 16;
// Highest page number accepted (fonts have a handful of pages).
constexpr long kMaxPage = 255;

// One line: its tag and its key=value pairs; a value in double quotes may hold spaces.
struct Line {
    std::string tag;
    std::map<std::string, std::string> values;
};

// Walks the text once with the index i. The line page id=0 file="a b.png" gives the tag page, id
// as 0 and file as a b.png. A blank line succeeds with an empty tag, which parse() passes over.
bool splitLine(const std::string& text, Line* out) {
    std::size_t i = 0;
    const std::size_t n = text.size();
    // The carriage return counts as space because getline() removes only the '\n', so files with
    // CRLF line ends read the same.
    auto skipSpace = [&] {
        while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r')) ++i;
    };
    skipSpace();
    while (i < n && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') out->tag += text[i++];
    while (true) {
        skipSpace();
        if (i >= n) return true;
        std::string key;
        while (i < n && text[i] != '=' && text[i] != ' ' && text[i] != '\t') key += text[i++];
        // Refuses a bare word, a value without a key, and a space before the equals sign, as in
        // "id =5".
        if (i >= n || text[i] != '=' || key.empty()) return false;
        ++i;
        std::string value;
        if (i < n && text[i] == '"') {
            // The next quote closes the value; there is no escape for a quote inside it.
            const std::size_t close = text.find('"', i + 1);
            if (close == std::string::npos) return false;
            value = text.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < n && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') value += text[i++];
        }
        // A key repeated on one line keeps its last value.
        out->values[key] = value;
    }
}

// The value under `key` as an integer in [lo, hi]; `fallback` when the key is absent.
bool readInt(const Line& line, const char* key, long lo, long hi, long fallback, long* out) {
    auto it = line.values.find(key);
    // The fallback is not held to [lo, hi]. Callers use this for required keys: they pass -1,
    // below the allowed range, and then treat a negative result as missing.
    if (it == line.values.end()) {
        *out = fallback;
        return true;
    }
    const char* begin = it->second.c_str();
    char* end = nullptr;
    // strtol() sets errno on overflow but does not clear it on success, so an old ERANGE would
    // make a good number fail.
    errno = 0;
    const long v = std::strtol(begin, &end, 10);
    // Refuses an empty or non-numeric value (end == begin), trailing text as in "12px", and
    // numbers too big for a long, which strtol() would otherwise clamp.
    if (end == begin || *end != '\0' || errno == ERANGE || v < lo || v > hi) return false;
    *out = v;
    return true;
}

}  // namespace

bool BitmapFont::parse(const std::string& text, std::string* error) {
    *this = BitmapFont();
    // Clears whatever was filled so far, so a failed parse leaves an empty font rather than half
    // of one. Line number 0 marks a fault of the whole file and leaves out the "line N" prefix.
    auto fail = [&](int lineNumber, const std::string& why) {
        std::ostringstream s;
        if (lineNumber > 0) s << "line " << lineNumber << ": ";
        s << why;
        if (error) *error = s.str();
        *this = BitmapFont();
        return false;
    };
    if (text.compare(0, 3, "BMF") == 0) return fail(0, "binary font files are not supported, only the text form");
    if (text.compare(0, 1, "<") == 0) return fail(0, "XML font files are not supported, only the text form");

    bool haveCommon = false;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        Line line;
        if (!splitLine(raw, &line)) return fail(number, "malformed key=value pairs");
        // Scratch space for the numbers of one line. A slot is read only after readInt() has
        // filled it, since a failed read returns first.
        long v[8];
        if (line.tag == "common") {
            if (!readInt(line, "lineHeight", 1, kMaxPixelValue, -1, &v[0]) || v[0] < 0)
                return fail(number, "\"lineHeight\" missing or out of range (1 to 65536)");
            if (!readInt(line, "base", 0, kMaxPixelValue, 0, &v[1])) return fail(number, "\"base\" out of range");
            m_lineHeight = int(v[0]);
            m_base = int(v[1]);
            haveCommon = true;
        } else if (line.tag == "page") {
            long id = 0;
            auto file = line.values.find("file");
            if (!readInt(line, "id", 0, kMaxPage, -1, &id) || id < 0 || file == line.values.end() || file->second.empty())
                return fail(number, "a page needs an \"id\" (0 to 255) and a \"file\"");
            // Pages may come in any order. If id 2 comes first, the list grows to 3 with slots 0
            // and 1 empty; the check after the loop fails if one is still empty.
            if (m_pages.size() <= std::size_t(id)) m_pages.resize(std::size_t(id) + 1);
            m_pages[std::size_t(id)] = file->second;
        } else if (line.tag == "char") {
            const long big = kMaxPixelValue;
            // Only the id is required; other absent values count as 0. The upper bound for the id
            // is the last Unicode code point.
            if (!readInt(line, "id", 0, 0x10FFFF, -1, &v[0]) || v[0] < 0 || !readInt(line, "x", 0, big, 0, &v[1]) ||
                !readInt(line, "y", 0, big, 0, &v[2]) || !readInt(line, "width", 0, big, 0, &v[3]) ||
                !readInt(line, "height", 0, big, 0, &v[4]) || !readInt(line, "xoffset", -big, big, 0, &v[5]) ||
                !readInt(line, "yoffset", -big, big, 0, &v[6]) || !readInt(line, "xadvance", -big, big, 0, &v[7]))
                return fail(number, "a char needs an \"id\" and values in range");
            long page = 0;
            if (!readInt(line, "page", 0, kMaxPage, 0, &page)) return fail(number, "char page out of range");
            Glyph g;
            g.x = int(v[1]);
            g.y = int(v[2]);
            g.width = int(v[3]);
            g.height = int(v[4]);
            g.xOffset = int(v[5]);
            g.yOffset = int(v[6]);
            g.xAdvance = int(v[7]);
            g.page = int(page);
            // A repeated id replaces the earlier glyph.
            m_glyphs[uint32_t(v[0])] = g;
        } else if (line.tag == "kerning") {
            const long big = kMaxPixelValue;
            if (!readInt(line, "first", 0, 0x10FFFF, -1, &v[0]) || v[0] < 0 ||
                !readInt(line, "second", 0, 0x10FFFF, -1, &v[1]) || v[1] < 0 ||
                !readInt(line, "amount", -big, big, 0, &v[2]))
                return fail(number, "a kerning needs \"first\", \"second\" and an \"amount\" in range");
            m_kerning[{uint32_t(v[0]), uint32_t(v[1])}] = int(v[2]);
        }
        // "info", "chars", "kernings" and unknown tags carry nothing a label needs.
    }
    if (!haveCommon) return fail(0, "no \"common\" line");
    if (m_pages.empty()) return fail(0, "no \"page\" line");
    for (const std::string& page : m_pages)
        if (page.empty()) return fail(0, "pages must be numbered from 0 without gaps");
    // Checked only now because a char line may come before the page line it refers to.
    for (const auto& entry : m_glyphs)
        if (std::size_t(entry.second.page) >= m_pages.size()) return fail(0, "a char names a page the font does not list");
    return true;
}

const BitmapFont::Glyph* BitmapFont::findGlyph(uint32_t codePoint) const {
    auto it = m_glyphs.find(codePoint);
    return it == m_glyphs.end() ? nullptr : &it->second;
}

int BitmapFont::getKerning(uint32_t first, uint32_t second) const {
    // The pair is ordered: (A, V) and (V, A) are separate entries.
    auto it = m_kerning.find({first, second});
    return it == m_kerning.end() ? 0 : it->second;
}

Size BitmapFont::measure(const std::string& utf8) const {
    float widest = 0.f;
    float width = 0.f;
    int lines = 1;
    uint32_t previous = 0;
    bool havePrevious = false;
    for (uint32_t cp : decodeUtf8(utf8)) {
        if (cp == '\n') {
            widest = std::max(widest, width);
            width = 0.f;
            ++lines;
            // Kerning must not join the last glyph of one line to the first of the next.
            havePrevious = false;
            continue;
        }
        const Glyph* g = findGlyph(cp);
        // A missing glyph leaves `previous` alone, so its neighbours are kerned as if they stood
        // side by side.
        if (!g) continue;
        if (havePrevious) width += float(getKerning(previous, cp));
        width += float(g->xAdvance);
        previous = cp;
        havePrevious = true;
    }
    // The last line has no '\n' to close it, so its width is compared here. With advances A = 10
    // and B = 12, kerning -1 between them and line height 20, "AB\nA" measures 21 x 40.
    widest = std::max(widest, width);
    return Size(widest, float(lines * m_lineHeight));
}

}  // namespace engine
