#include "HostScript.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using KeyCode = engine::EventKeyboard::KeyCode;

struct KeyName {
    const char* name;
    KeyCode code;
};

constexpr KeyName kNamedKeys[] = {
    {"back", KeyCode::KEY_BACK},          {"escape", KeyCode::KEY_ESCAPE},
    {"space", KeyCode::KEY_SPACE},        {"enter", KeyCode::KEY_ENTER},
    {"menu", KeyCode::KEY_MENU},          {"left", KeyCode::KEY_LEFT_ARROW},
    {"right", KeyCode::KEY_RIGHT_ARROW},  {"up", KeyCode::KEY_UP_ARROW},
    {"down", KeyCode::KEY_DOWN_ARROW},
};

bool keyFromName(const std::string& name, KeyCode& out) {
    for (const KeyName& k : kNamedKeys) {
        if (name == k.name) {
            out = k.code;
            return true;
        }
    }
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

bool parseFrame(const std::string& text, long& out) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size() || value < 1) return false;
    out = value;
    return true;
}

bool parseFinger(const std::string& text, int& out) {
    if (text.empty() || text[0] == '-' || text[0] == '+') return false;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size() || value < 0 || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

bool parseCoordinate(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value) || std::fabs(value) > 1e6) return false;
    out = static_cast<float>(value);
    return true;
}

// The command of one line (after its frame) into `event`; "" or what is wrong.
std::string parseCommand(const std::vector<std::string>& words, HostScript::Event& event) {
    const std::string& command = words[1];
    const std::size_t args = words.size() - 2;
    auto noArgs = [&](HostScript::Kind kind) -> std::string {
        if (args != 0) return "'" + command + "' takes no arguments";
        event.kind = kind;
        return std::string();
    };
    if (command == "tap") {
        if (args == 2) {
            event.kind = HostScript::Kind::TapPoint;
            if (!parseCoordinate(words[2], event.point.x) || !parseCoordinate(words[3], event.point.y))
                return "tap takes two numbers (design points) or a node path";
            return std::string();
        }
        if (args == 1) {
            event.kind = HostScript::Kind::TapNode;
            event.path = words[2];
            return std::string();
        }
        return "tap takes X Y or a node path";
    }
    if (command == "swipe") {
        event.kind = HostScript::Kind::Swipe;
        if (args != 4 || !parseCoordinate(words[2], event.point.x) || !parseCoordinate(words[3], event.point.y) ||
            !parseCoordinate(words[4], event.point2.x) || !parseCoordinate(words[5], event.point2.y))
            return "swipe takes four numbers: X1 Y1 X2 Y2 (design points)";
        return std::string();
    }
    if (command == "key") {
        if (args != 1) return "key takes one key name";
        event.kind = HostScript::Kind::Key;
        if (!keyFromName(words[2], event.key))
            return "unknown key '" + words[2] + "' (back, escape, space, enter, menu, left, right, up, down, a-z, 0-9)";
        return std::string();
    }
    if (command == "keydown" || command == "keyup") {
        if (args != 1) return command + " takes one key name";
        event.kind = command == "keydown" ? HostScript::Kind::KeyDown : HostScript::Kind::KeyUp;
        if (!keyFromName(words[2], event.key))
            return "unknown key '" + words[2] + "' (back, escape, space, enter, menu, left, right, up, down, a-z, 0-9)";
        return std::string();
    }
    if (command == "down" || command == "move") {
        event.kind = command == "down" ? HostScript::Kind::FingerDown : HostScript::Kind::FingerMove;
        if (args != 3 || !parseFinger(words[2], event.finger) || !parseCoordinate(words[3], event.point.x) ||
            !parseCoordinate(words[4], event.point.y))
            return command + " takes a finger id (0 or more) and two numbers (design points)";
        return std::string();
    }
    if (command == "up" || command == "cancel") {
        event.kind = command == "up" ? HostScript::Kind::FingerUp : HostScript::Kind::FingerCancel;
        if (args != 1 || !parseFinger(words[2], event.finger)) return command + " takes a finger id (0 or more)";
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
    return "unknown command '" + command + "'";
}

}  // namespace

bool HostScript::parse(const std::string& text, const std::string& name, HostScript& out, std::string& error) {
    out.m_events.clear();
    std::vector<Event> events;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const std::size_t hash = line.find('#');
        const std::string content = hash == std::string::npos ? line : line.substr(0, hash);
        std::istringstream in(content);
        std::vector<std::string> words;
        for (std::string word; in >> word;) words.push_back(word);
        if (words.empty()) continue;

        Event event;
        event.line = number;
        auto fail = [&](const std::string& why) {
            error = name + " line " + std::to_string(number) + ": " + why;
            return false;
        };
        if (!parseFrame(words[0], event.frame)) return fail("a line starts with a frame number, 1 or more, not '" + words[0] + "'");
        if (words.size() < 2) return fail("a command must follow the frame number");
        const std::string problem = parseCommand(words, event);
        if (!problem.empty()) return fail(problem);
        for (std::size_t i = 1; i < words.size(); ++i) event.text += (i > 1 ? " " : "") + words[i];
        events.push_back(std::move(event));
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.frame < b.frame; });
    out.m_events = std::move(events);
    return true;
}

bool HostScript::load(const std::string& file, HostScript& out, std::string& error) {
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_regular_file(file, ec)) in.open(file, std::ios::binary);
    if (!in.is_open()) {
        error = "cannot read the script '" + file + "'";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = "cannot read the script '" + file + "'";
        return false;
    }
    return parse(text.str(), file, out, error);
}
