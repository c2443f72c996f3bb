/*
 * Turns the text of an input script into a checked list of small records, and a record back into a
 * full event on demand. load() reads a file and parse() takes text in memory; both end in
 * parseOwned(), which sends each line through splitWords(), parseWhole() and parseCommand(). The
 * event parsed there is thrown away: only the frame, the line number and a byte range stay.
 * event() later runs splitWords() and parseCommand() over that range again, so what the first pass
 * accepts the second must read alike. The output is filled only after the whole text has passed.
 */
#include "HostScript.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace {

using KeyCode = engine::EventKeyboard::KeyCode;
using Words = std::vector<std::string_view>;

struct KeyName {
    const char* name;
    KeyCode code;
};

// Matched case-sensitively. unknownKey() repeats these names as plain text in its message, so a
// name added here has to be added there too.
constexpr KeyName kNamedKeys[] = {
    {"back", KeyCode::KEY_BACK},          {"escape", KeyCode::KEY_ESCAPE},
    {"space", KeyCode::KEY_SPACE},        {"enter", KeyCode::KEY_ENTER},
    {"menu", KeyCode::KEY_MENU},          {"left", KeyCode::KEY_LEFT_ARROW},
    {"right", KeyCode::KEY_RIGHT_ARROW},  {"up", KeyCode::KEY_UP_ARROW},
    {"down", KeyCode::KEY_DOWN_ARROW},
};

bool keyFromName(std::string_view name, KeyCode& out) {
    for (const KeyName& k : kNamedKeys) {
        if (name == k.name) {
            out = k.code;
            return true;
        }
    }
    // Letters are reached by offset, which relies on the engine's codes from KEY_A on being
    // consecutive: "c" gives KEY_A + 2. Capitals are refused.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') {
        out = static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_A) + (name[0] - 'a'));
        return true;
    }
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        out = static_cast<KeyCode>(static_cast<int>(KeyCode::KEY_0) + (name[0] - '0'));
        return true;
    }
    return false;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
// The separators of words, as the C locale has them.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
// The separators are excluded, so a tab or the carriage return of a CRLF line passes as space.
// Bytes from 0x80 up are not controls here, which lets UTF-8 node names through.
bool isControl(unsigned char c) { return (c < 0x20 && !isSpace(static_cast<char>(c))) || c == 0x7f; }

// A word as a message shows it: control and non-ASCII bytes as \xNN, never raw.
std::string shown(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        // Where char is signed, a byte such as 0xc3 would be negative and print sign-extended;
        // unsigned it prints as two digits.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c >= 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        } else {
            out += ch;
        }
    }
    return out;
}

// Decimal digits only, without sign: a whole number up to `max`; `tooLarge` when all digits
// but beyond it.
bool parseWhole(std::string_view text, unsigned long long max, unsigned long long& out, bool& tooLarge) {
    tooLarge = false;
    if (text.empty()) return false;
    unsigned long long value = 0;
    for (const char c : text) {
        if (!isDigit(c)) return false;
        // Once past the limit the value stops growing, which keeps it from overflowing, but the
        // scan goes on: "99999999999x" must be reported as not a number, not as too large.
        if (!tooLarge) {
            value = value * 10 + static_cast<unsigned>(c - '0');
            if (value > max) tooLarge = true;
        }
    }
    // The caller's value is left untouched on either failure.
    if (tooLarge) return false;
    out = value;
    return true;
}

bool parseFinger(std::string_view text, int& out) {
    unsigned long long value = 0;
    bool tooLarge = false;
    if (!parseWhole(text, INT_MAX, value, tooLarge)) return false;
    out = static_cast<int>(value);
    return true;
}

// A decimal number, "-12", "427.5", ".5", "3.": no exponent, no hexadecimal, no inf or nan.
bool parseCoordinate(std::string_view text, float& out) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    // Digits are counted on both sides of the point together, so ".5" and "3." each have one and
    // pass, while "." and "-" have none and fail.
    std::size_t digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && isDigit(text[i]); ++i) ++digits;
    // The scan must have used up the whole word: "1e5" stops at the 'e' with i at 1 of 3 and is
    // refused before strtod could accept the exponent.
    if (digits == 0 || i != text.size() || text.size() > 64) return false;
    // A view into the script has no terminator, and strtod needs one; reading from the view itself
    // could run on into the following text.
    const std::string copy(text);
    const double value = std::strtod(copy.c_str(), nullptr);
    if (!std::isfinite(value) || std::fabs(value) > 1e6) return false;
    out = static_cast<float>(value);
    return true;
}

std::string unknownKey(std::string_view name) {
    return "unknown key '" + shown(name) + "' (back, escape, space, enter, menu, left, right, up, down, a-z, 0-9)";
}

// The command of one line (words[0] is its frame) into `event`; "" or what is wrong.
std::string parseCommand(const Words& words, HostScript::Event& event) {
    const std::string_view command = words[1];
    const std::string name = shown(command);
    // Needs at least two words, which both callers ensure; with fewer, the unsigned subtraction
    // would wrap to a huge count.
    const std::size_t args = words.size() - 2;
    auto noArgs = [&](HostScript::Kind kind) -> std::string {
        if (args != 0) return "'" + name + "' takes no arguments";
        event.kind = kind;
        return std::string();
    };
    if (command == "tap") {
        if (args == 2) {
            // The kind and a first coordinate may already be set when a later one fails, so an
            // event is only meaningful when the returned message is empty.
            event.kind = HostScript::Kind::TapPoint;
            if (!parseCoordinate(words[2], event.point.x) || !parseCoordinate(words[3], event.point.y))
                return "tap takes two numbers (design points, decimal) or a node path";
            return std::string();
        }
        // A single word is taken as a path whatever it looks like: "tap 100" looks for a node
        // named 100. As words end at spaces and the line at '#', a path can hold neither.
        if (args == 1) {
            event.kind = HostScript::Kind::TapNode;
            event.path = std::string(words[2]);
            return std::string();
        }
        return "tap takes X Y or a node path";
    }
    if (command == "swipe") {
        event.kind = HostScript::Kind::Swipe;
        // The count is tested first, and the short circuit keeps words[2] to words[5] from being
        // read when they are not there.
        if (args != 4 || !parseCoordinate(words[2], event.point.x) || !parseCoordinate(words[3], event.point.y) ||
            !parseCoordinate(words[4], event.point2.x) || !parseCoordinate(words[5], event.point2.y))
            return "swipe takes four numbers: X1 Y1 X2 Y2 (design points, decimal)";
        return std::string();
    }
    if (command == "key") {
        if (args != 1) return "key takes one key name";
        event.kind = HostScript::Kind::Key;
        if (!keyFromName(words[2], event.key)) return unknownKey(words[2]);
        return std::string();
    }
    if (command == "keydown" || command == "keyup") {
        if (args != 1) return name + " takes one key name";
        event.kind = command == "keydown" ? HostScript::Kind::KeyDown : HostScript::Kind::KeyUp;
        if (!keyFromName(words[2], event.key)) return unknownKey(words[2]);
        return std::string();
    }
    if (command == "down" || command == "move") {
        event.kind = command == "down" ? HostScript::Kind::FingerDown : HostScript::Kind::FingerMove;
        // As for swipe, the count has to come before the indexed words.
        if (args != 3 || !parseFinger(words[2], event.finger) || !parseCoordinate(words[3], event.point.x) ||
            !parseCoordinate(words[4], event.point.y))
            return name + " takes a finger id (0 or more) and two numbers (design points, decimal)";
        return std::string();
    }
    if (command == "up" || command == "cancel") {
        event.kind = command == "up" ? HostScript::Kind::FingerUp : HostScript::Kind::FingerCancel;
        if (args != 1 || !parseFinger(words[2], event.finger)) return name + " takes a finger id (0 or more)";
        return std::string();
    }
    if (command == "back") return noArgs(HostScript::Kind::Back);
    if (command == "buttons") return noArgs(HostScript::Kind::Buttons);
    if (command == "background") return noArgs(HostScript::Kind::Background);
    if (command == "foreground") return noArgs(HostScript::Kind::Foreground);
    if (command == "video") {
        if (args == 1 && words[2] == "success") {
            event.kind = HostScript::Kind::VideoSuccess;
            return std::string();
        }
        if (args == 1 && words[2] == "fail") {
            event.kind = HostScript::Kind::VideoFail;
            return std::string();
        }
        return "video takes success or fail";
    }
    return "unknown command '" + name + "'";
}

// The words of a line's part before any '#'; `words` is reused from line to line.
void splitWords(std::string_view content, Words& words) {
    // The storage is kept for the next line. The words are views into the content, so they last
    // only as long as the text behind it.
    words.clear();
    std::size_t i = 0;
    while (i < content.size()) {
        while (i < content.size() && isSpace(content[i])) ++i;
        const std::size_t start = i;
        while (i < content.size() && !isSpace(content[i])) ++i;
        // Trailing separators bring the loop here with nothing collected; without this test an
        // empty word would be added and counted as an argument.
        if (i > start) words.push_back(content.substr(start, i - start));
    }
}

}  // namespace

// The text is copied into the by-value parameter here, while load() moves its buffer in and so
// avoids holding the script twice.
bool HostScript::parse(const std::string& text, const std::string& name, HostScript& out, std::string& error) {
    return parseOwned(text, name, out, error);
}

bool HostScript::parseOwned(std::string text, const std::string& name, HostScript& out, std::string& error) {
    // Cleared before the first check, so a failed parse leaves an empty script and not the
    // previous one.
    out.m_text.clear();
    out.m_entries.clear();
    if (text.size() > kMostBytes) {
        error = name + ": " + std::to_string(text.size()) + " bytes, more than a script may hold (" +
                std::to_string(kMostBytes >> 20) + " MB)";
        return false;
    }
    std::vector<Entry> entries;
    // About a line an event: one count of the lines spares the records' regrowth.
    entries.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    const std::string_view all(text);
    Words words;
    std::uint32_t number = 0;
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t newline = all.find('\n', at);
        const std::size_t lineEnd = newline == std::string_view::npos ? all.size() : newline;
        const std::string_view line = all.substr(at, lineEnd - at);
        // For a last line without a newline this goes one past the end and stops the loop. A text
        // that ends in a newline gives no extra empty line.
        at = lineEnd + 1;
        ++number;
        // Without a '#' the search gives npos, and substr then keeps the whole line. Control bytes
        // are looked for in this part only, so a comment may hold them.
        const std::string_view content = line.substr(0, line.find('#'));
        auto fail = [&](const std::string& why) {
            error = name + " line " + std::to_string(number) + ": " + why;
            return false;
        };
        for (const char c : content)
            if (isControl(static_cast<unsigned char>(c)))
                return fail("a control byte (" + shown(std::string_view(&c, 1)) + ") in '" + shown(content) + "'");
        splitWords(content, words);
        if (words.empty()) continue;

        unsigned long long frame = 0;
        bool tooLarge = false;
        if (!parseWhole(words[0], static_cast<unsigned long long>(kLastFrame), frame, tooLarge)) {
            if (tooLarge)
                return fail("the frame number " + shown(words[0]) + " is out of range: a run lasts at most " +
                            std::to_string(kLastFrame) + " frames");
            return fail("a line starts with a frame number, 1 or more, not '" + shown(words[0]) + "'");
        }
        // parseWhole() accepts "0" as a number, so zero has to be turned away separately.
        if (frame < 1) return fail("a line starts with a frame number, 1 or more, not '" + shown(words[0]) + "'");
        if (words.size() < 2) return fail("a command must follow the frame number");
        // Filled only to check the command now, so that event() can read the same words later
        // without handling errors.
        Event scratch;
        const std::string problem = parseCommand(words, scratch);
        if (!problem.empty()) return fail(problem);
        // Offsets rather than views are stored, because moving a string can relocate its
        // characters. For a text starting "10 tap 100 200 # go" they are 3 and 14: the frame and
        // the comment are left out. The size limit of 512 MB keeps them within 32 bits.
        const std::size_t begin = static_cast<std::size_t>(words[1].data() - all.data());
        const std::size_t end = static_cast<std::size_t>(words.back().data() + words.back().size() - all.data());
        entries.push_back({static_cast<std::uint32_t>(frame), number, static_cast<std::uint32_t>(begin),
                           static_cast<std::uint32_t>(end)});
    }
    auto byFrame = [](const Entry& a, const Entry& b) { return a.frame < b.frame; };
    // Most scripts are written in order: the sort's buffer (as large again) only when not.
    if (!std::is_sorted(entries.begin(), entries.end(), byFrame)) std::stable_sort(entries.begin(), entries.end(), byFrame);
    // The views taken above must not be used after this move.
    out.m_text = std::move(text);
    out.m_entries = std::move(entries);
    return true;
}

// The index is not checked: it must be below size().
HostScript::Event HostScript::event(std::size_t i) const {
    const Entry& entry = m_entries[i];
    Event event;
    event.frame = static_cast<long>(entry.frame);
    event.line = static_cast<int>(entry.line);
    // One empty word stands in for the frame number, which the stored range leaves out, since
    // parseCommand() expects the command at index 1.
    Words words{std::string_view()};
    Words rest;
    splitWords(std::string_view(m_text).substr(entry.begin, entry.end - entry.begin), rest);
    words.insert(words.end(), rest.begin(), rest.end());
    parseCommand(words, event);  // read once already: it holds
    for (std::size_t w = 1; w < words.size(); ++w) {
        if (w > 1) event.text += ' ';
        event.text += words[w];
    }
    return event;
}

std::vector<HostScript::Event> HostScript::getEvents() const {
    std::vector<Event> events;
    events.reserve(m_entries.size());
    for (std::size_t i = 0; i < m_entries.size(); ++i) events.push_back(event(i));
    return events;
}

bool HostScript::load(const std::string& file, HostScript& out, std::string& error) {
    out.m_text.clear();
    out.m_entries.clear();
    std::error_code ec;
    std::ifstream in;
    // Directories, pipes and devices are refused before opening. With an error code passed in, a
    // missing file gives false instead of an exception.
    if (std::filesystem::is_regular_file(file, ec)) in.open(file, std::ios::binary);
    if (!in.is_open()) {
        error = "cannot read the script '" + file + "'";
        return false;
    }
    const auto size = std::filesystem::file_size(file, ec);
    // Tested before the buffer is allocated. If the size cannot be had, the read below starts from
    // an empty buffer instead.
    if (!ec && size > kMostBytes) {
        error = "the script '" + file + "' is " + std::to_string(size) + " bytes, more than a script may hold (" +
                std::to_string(kMostBytes >> 20) + " MB)";
        return false;
    }
    // Read into one buffer of the file's size, grown only if the file grew meanwhile.
    std::string text;
    text.resize(ec ? 0 : static_cast<std::size_t>(size));
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Cuts the buffer to what was really read, should the file have shrunk. That short read also
    // ends the stream, so the loop below is skipped.
    text.resize(static_cast<std::size_t>(in.gcount()));
    // After a full first read this usually meets the end at once. It stops soon after passing the
    // limit, and parseOwned() then refuses the text.
    for (char buffer[4096]; in.good() && text.size() <= kMostBytes;) {
        in.read(buffer, sizeof buffer);
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    // Only a real read error counts: reaching the end sets the eof and fail bits, which is the
    // normal way out.
    if (in.bad()) {
        error = "cannot read the script '" + file + "'";
        return false;
    }
    return parseOwned(std::move(text), file, out, error);
}
