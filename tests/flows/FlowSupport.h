#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Host.h"
#include "shell/GameApplication.h"
#include "support/SaveRecordBytes.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

namespace flowtest {

constexpr const char* kRecordFile = "Tornvale2D_db";

inline std::vector<unsigned char> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// One run of the program in this process.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline ProgramRun runProgram(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    ProgramRun run;
    run.status = runHost(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

inline bool contains(const std::string& text, const std::string& fragment) {
    return text.find(fragment) != std::string::npos;
}

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A file of tests/golden/.
inline std::string goldenPath(const std::string& name) { return std::string(TORNVALE_GOLDEN_DIR) + "/" + name; }

// TORNVALE_UPDATE_GOLDEN=1: golden files are rewritten from the runs instead of compared.
inline bool rewritingGolden() {
    const char* update = std::getenv("TORNVALE_UPDATE_GOLDEN");
    return update && std::string(update) == "1";
}

// With TORNVALE_UPDATE_GOLDEN=1, writes `got` as the golden file `name` and says so (the test
// then skips its comparison).
inline bool rewroteGolden(const std::string& got, const std::string& name) {
    if (!rewritingGolden()) return false;
    writeText(goldenPath(name), got);
    return true;
}

// A run's output with its folders, which differ from machine to machine, named alike.
inline std::string normalised(std::string text, const std::string& writable) {
    const std::string resources = testsupport::resourcePath("");
    for (const auto& [from, to] : {std::pair<std::string, std::string>{writable, "<writable>/"},
                                   std::pair<std::string, std::string>{resources, "<resources>/"}})
        for (std::size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
    return text;
}

// Runs `run` (a program run in the writable folder it is given, which it may prepare first) in
// two fresh folders: both must end normally, alike in their printed lines and in the record
// they leave, byte for byte.
template <class Run>
void expectTheSameRunTwice(Run run) {
    testsupport::TempFolder first, second;
    const ProgramRun a = run(first.path());
    const ProgramRun b = run(second.path());
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(normalised(a.out, first.path()), normalised(b.out, second.path()));
    EXPECT_EQ(readBytes(first.path() + kRecordFile), readBytes(second.path() + kRecordFile));
}

// A small resource root of its own: a copy of the project's tables and texts with the one
// sound the boot plays, and of the layouts the host asks for at launch only.
inline void makeResourcesWithSounds(const std::string& dir) {
    namespace fs = std::filesystem;
    fs::create_directories(dir);
    fs::copy(testsupport::resourcePath("data"), dir + "data", fs::copy_options::recursive);
    fs::copy(testsupport::resourcePath("plist"), dir + "plist", fs::copy_options::recursive);
    fs::create_directories(dir + "audio");
    writeText(dir + "audio/UI_bgm.mp3", "x");
    for (const std::string& file : GameApplication::requiredContent()) {
        fs::create_directories(fs::path(dir + file).parent_path());
        fs::copy_file(testsupport::resourcePath(file), dir + file, fs::copy_options::skip_existing);
    }
}

// The record's tutorial step once the tutorial is over.
constexpr int kTutorialOver = 5;

// A first start makes the record in `writable`; the tutorial is then marked over in it.
inline bool recordPastTheTutorial(const std::string& writable) {
    if (runProgram({"--frames", "1", "--writable-path", writable}).status != 0) return false;
    bool ok = false;
    testsupport::SaveRecordBytes record = testsupport::SaveRecordBytes::readFrom(writable + kRecordFile, &ok);
    if (!ok) return false;
    record.tutorialStep = kTutorialOver;
    return record.writeTo(writable + kRecordFile);
}

}  // namespace flowtest
