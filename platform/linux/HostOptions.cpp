/*
 * Turns the command line into a filled HostOptions, and supplies the help text and the fallback
 * for the writable folder. Parsing is one pass from left to right that stops at the first bad
 * argument, with a message naming the option and, where it had one, the rejected value. Numbers go
 * through one strict helper, so each numeric option differs only in its range and message. Nothing
 * here touches the disk: folder and file names are stored as given, checked only for being
 * non-empty.
 */
#include "HostOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "HostScript.h"

namespace {

// A whole decimal number in [min, max].
bool parseLong(const std::string& text, long min, long max, long& out) {
    // strtol reads an empty text as 0 and stops at its end, so without this test "" would pass as
    // a valid 0.
    if (text.empty()) return false;
    // strtol sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would reject a good number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // Overflow needs the errno test: strtol then returns LONG_MAX or LONG_MIN, which the full
    // range of --seed would accept. The end test refuses trailing characters: "12x" stops at the
    // x. Leading blanks and a sign do pass, as strtol skips them. `out` is written only on
    // success.
    if (errno != 0 || end != text.c_str() + text.size() || value < min || value > max) return false;
    out = value;
    return true;
}

}  // namespace

// False means `error` is set and `out` holds just the options read before the bad one. A repeated
// option overwrites its earlier value.
bool HostOptions::parse(const std::vector<std::string>& args, HostOptions& out, std::string& error) {
    out = HostOptions();
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help ends the parse at once: a bad argument after it goes unreported, while one before
        // it has already failed.
        if (arg == "--help" || arg == "-h") {
            out.help = true;
            return true;
        }
        if (arg == "--verbose") {
            out.verbose = true;
            continue;
        }
        if (arg == "--buttons") {
            out.buttonsAtEnd = true;
            continue;
        }
        const bool takesValue = arg == "--frames" || arg == "--seed" || arg == "--writable-path" ||
                                arg == "--resources" || arg == "--script" || arg == "--videos" ||
                                arg == "--level" || arg == "--clock";
        if (!takesValue) {
            error = "unknown option '" + arg + "'";
            return false;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return false;
        }
        // The next argument is taken whatever it looks like: "--script --verbose" names a script
        // file called "--verbose". The increment keeps the loop from reading it again as an
        // option.
        const std::string& value = args[++i];
        if (arg == "--frames") {
            if (!parseLong(value, 0, HostScript::kLastFrame, out.frames)) {
                error = "--frames takes a whole number of frames, 0 to " + std::to_string(HostScript::kLastFrame) +
                        ", not '" + value + "'";
                return false;
            }
        } else if (arg == "--seed") {
            if (!parseLong(value, LONG_MIN, LONG_MAX, out.seed)) {
                error = "--seed takes a whole number, not '" + value + "'";
                return false;
            }
            // Every long is a valid seed, so no value could stand for "not given"; the flag tells
            // them apart.
            out.hasSeed = true;
        } else if (arg == "--level") {
            if (!parseLong(value, 1, kChapters, out.level)) {
                error = "--level takes a chapter from 1 to " + std::to_string(kChapters) + ", not '" + value + "'";
                return false;
            }
        } else if (arg == "--clock") {
            // Up to the year 9999, which the calendar reads still hold.
            constexpr long kLastSecond = 253402300799L;
            if (!parseLong(value, 0, kLastSecond, out.clockSeconds)) {
                error = "--clock takes whole seconds since 1970, 0 to " + std::to_string(kLastSecond) + ", not '" +
                        value + "'";
                return false;
            }
            // 0 is a valid start time, hence a separate flag here too.
            out.hasClock = true;
        } else if (arg == "--videos") {
            if (value == "succeed")
                out.videos = StandInActivity::VideoAnswer::Succeed;
            else if (value == "fail")
                out.videos = StandInActivity::VideoAnswer::Fail;
            else if (value == "ignore")
                out.videos = StandInActivity::VideoAnswer::Ignore;
            else {
                error = "--videos takes succeed, fail or ignore, not '" + value + "'";
                return false;
            }
        } else if (value.empty()) {
            // Reached only by the three options that take a path; the branches above refuse an
            // empty value with their own messages.
            error = arg + " needs a folder or file name";
            return false;
        } else if (arg == "--writable-path") {
            out.writablePath = value;
        } else if (arg == "--resources") {
            out.resources = value;
        } else {
            // Only --script is left here. An option added to takesValue without a branch of its
            // own would end up setting the script file.
            out.scriptFile = value;
        }
    }
    return true;
}

// The result ends in a slash, so a file name can be appended directly: XDG_DATA_HOME=/data gives
// "/data/tornvale/". A variable that is set but empty counts as unset. With neither variable
// usable the result is empty, which the caller has to handle.
std::string HostOptions::defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/tornvale/";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/tornvale/";
    return std::string();
}

// The limits come from the constants, but the defaults are plain text and must be kept in step
// with the code, such as the folders in defaultWritablePath.
std::string HostOptions::usage() {
    return "usage: tornvale [options]\n"
           "Runs the game headless at 60 frames a second of game time, as fast as it can.\n"
           "\n"
           "  --frames N              stop after N frames (default: when the game asks to exit,\n"
           "                          at most " + std::to_string(kSafetyFrames) + " frames)\n"
           "  --seed S                seed of the random numbers (default: the time)\n"
           "  --level N               after the launch, straight into chapter N's level (1-" + std::to_string(kChapters) + ")\n"
           "  --writable-path DIR     the app's writable folder, made if missing (default:\n"
           "                          $XDG_DATA_HOME/tornvale/, else ~/.local/share/tornvale/)\n"
           "  --resources DIR         the game's assets (default: the project's Resources/)\n"
           "  --script FILE           timed input, see platform/linux/SCRIPT_FORMAT.md\n"
           "  --clock SECONDS         start the game clock (dates, draws) at SECONDS since 1970,\n"
           "                          dates read in UTC or in the zone TZ names (default: the\n"
           "                          time of the launch, in the machine's zone); either way each\n"
           "                          frame moves it on by the frame time\n"
           "  --videos succeed|fail|ignore\n"
           "                          how the stand-in activity answers rewarded videos: on the\n"
           "                          next frame, or never (default: succeed)\n"
           "  --buttons               at the end, list the controls a tap would reach, as the\n"
           "                          script's buttons command does\n"
           "  --verbose               print the engine log too\n"
           "  --help                  this text\n"
           "\n"
           "Exit status: 0 at a normal end; 2 before the game starts, for bad arguments, a script\n"
           "that cannot be read or has a bad line, a resources folder that is missing or fails\n"
           "the launch's content check, or a writable folder that cannot be made.\n";
}
