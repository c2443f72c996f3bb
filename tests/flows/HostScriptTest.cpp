/*
 * Checks how script text becomes timed input events. HostScript::parse() takes the text, a name to
 * use in messages, and the script and error to fill; load() does the same for a file on disk.
 * Accepted lines come out as events sorted by frame, each keeping its own text and line number for
 * later messages. A refused script leaves an error and no events at all. The last test bounds the
 * memory a long script holds and reads a single event back by index.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HostScript.h"
#include "support/TempFolder.h"
#include "support/TestPaths.h"

TEST(HostScript, ReadsEveryCommandInFrameOrder) {
    HostScript script;
    std::string error;
    ASSERT_TRUE(HostScript::parse("# boot, then walk the menus\n"
                                  "30 tap 427.5 240\n"
                                  "10 back\n"
                                  "\n"
                                  "20 key space   # fire\n"
                                  "20 tap /Loading/Button_1\n"
                                  "40 background\n"
                                  "41 foreground\n"
                                  "50 video success\n"
                                  "51 video fail\n"
                                  "52 swipe 600 380 400.5 370\n",
                                  "walk.txt", script, error))
        << error;
    const auto& events = script.getEvents();
    // Eleven lines less the comment and the blank one leave nine events. ASSERT stops the test
    // here on a wrong count, before the indexing below could run past the end.
    ASSERT_EQ(events.size(), 9u);
    EXPECT_EQ(events[0].kind, HostScript::Kind::Back);
    EXPECT_EQ(events[0].frame, 10);
    EXPECT_EQ(events[1].kind, HostScript::Kind::Key);
    EXPECT_EQ(events[1].key, engine::EventKeyboard::KeyCode::KEY_SPACE);
    EXPECT_EQ(events[2].kind, HostScript::Kind::TapNode) << "same frame: the order of the lines";
    EXPECT_EQ(events[2].path, "/Loading/Button_1");
    EXPECT_EQ(events[3].kind, HostScript::Kind::TapPoint);
    EXPECT_EQ(events[3].point, engine::Vec2(427.5f, 240.f));
    // The text kept is the command without its frame number.
    EXPECT_EQ(events[3].text, "tap 427.5 240");
    EXPECT_EQ(events[3].line, 2);
    EXPECT_EQ(events[4].kind, HostScript::Kind::Background);
    EXPECT_EQ(events[5].kind, HostScript::Kind::Foreground);
    EXPECT_EQ(events[6].kind, HostScript::Kind::VideoSuccess);
    EXPECT_EQ(events[7].kind, HostScript::Kind::VideoFail);
    EXPECT_EQ(events[8].kind, HostScript::Kind::Swipe);
    // A swipe keeps its start in point and its end in point2.
    EXPECT_EQ(events[8].point, engine::Vec2(600.f, 380.f));
    EXPECT_EQ(events[8].point2, engine::Vec2(400.5f, 370.f));
}

TEST(HostScript, FingersByIdAndHeldKeys) {
    HostScript script;
    std::string error;
    ASSERT_TRUE(HostScript::parse("5 down 1 160 80\n6 move 1 60.5 81\n7 down 0 770 70\n8 up 1\n9 cancel 0\n"
                                  "10 keydown j\n11 keyup j\n",
                                  "fingers", script, error))
        << error;
    using Kind = HostScript::Kind;
    // The frames already ascend here, so each index matches the position of its command in the
    // script. Finger 0 is a valid id like any other, and finger 1 stays down while 0 is pressed.
    const auto& e = script.getEvents();
    ASSERT_EQ(e.size(), 7u);
    EXPECT_EQ(e[0].kind, Kind::FingerDown);
    EXPECT_EQ(e[0].finger, 1);
    EXPECT_EQ(e[0].point, engine::Vec2(160.f, 80.f));
    EXPECT_EQ(e[1].kind, Kind::FingerMove);
    EXPECT_EQ(e[1].point, engine::Vec2(60.5f, 81.f));
    EXPECT_EQ(e[2].finger, 0);
    EXPECT_EQ(e[3].kind, Kind::FingerUp);
    EXPECT_EQ(e[3].finger, 1);
    EXPECT_EQ(e[4].kind, Kind::FingerCancel);
    EXPECT_EQ(e[5].kind, Kind::KeyDown);
    EXPECT_EQ(e[5].key, engine::EventKeyboard::KeyCode::KEY_J);
    EXPECT_EQ(e[6].kind, Kind::KeyUp);
}

TEST(HostScript, KeyNamesCoverLettersDigitsAndTheBackKey) {
    HostScript script;
    std::string error;
    ASSERT_TRUE(HostScript::parse("1 key a\n1 key z\n1 key 0\n1 key back\n1 key escape\n", "keys", script, error));
    using KeyCode = engine::EventKeyboard::KeyCode;
    const auto& e = script.getEvents();
    EXPECT_EQ(e[0].key, KeyCode::KEY_A);
    EXPECT_EQ(e[1].key, KeyCode::KEY_Z);
    EXPECT_EQ(e[2].key, KeyCode::KEY_0);
    // Compared as a number, so renumbering the enum shows up here. The names back and escape must
    // both lead to this one code.
    EXPECT_EQ(static_cast<int>(e[3].key), 6);
    EXPECT_EQ(e[4].key, e[3].key);
}

TEST(HostScript, ABadLineIsRefusedWithItsNumberAndNothingIsKept) {
    struct Case {
        const char* name;
        // A std::string and not a const char*, because one case holds a NUL: built with the
        // explicit length 10, it keeps the b after the NUL, where a plain pointer would end at "12
        // tap a".
        std::string line;
        const char* message;
    };
    // Every message is a fragment of the expected error. Commands that take a fixed form answer
    // with their own usage ("tap takes", "swipe takes"), whether the count of words or one of the
    // numbers is wrong.
    const Case cases[] = {
        {"no frame", "tap 1 2", "frame number"},
        {"frame 0", "0 back", "frame number"},
        {"negative frame", "-3 back", "frame number"},
        {"huge frame", "99999999999999999999999 back", "frame number"},
        {"no command", "12", "command"},
        {"unknown command", "12 jump", "unknown command 'jump'"},
        {"tap with three numbers", "12 tap 1 2 3", "tap takes"},
        {"tap with a word for y", "12 tap 1 y", "tap takes two numbers"},
        {"tap at NaN", "12 tap nan 3", "tap takes two numbers"},
        {"tap far away", "12 tap 1e30 3", "tap takes two numbers"},
        {"unknown key", "12 key shift", "unknown key 'shift'"},
        {"key without name", "12 key", "key takes"},
        {"back with argument", "12 back now", "takes no arguments"},
        {"video of no kind", "12 video", "video takes success or fail"},
        {"video maybe", "12 video maybe", "video takes success or fail"},
        {"down without a point", "12 down 1", "down takes a finger id"},
        {"down of a negative finger", "12 down -1 3 4", "down takes a finger id"},
        {"move with a word", "12 move 1 x 4", "move takes a finger id"},
        {"up with a point", "12 up 1 3 4", "up takes a finger id"},
        {"cancel of no finger", "12 cancel", "cancel takes a finger id"},
        {"keydown of no key", "12 keydown", "keydown takes"},
        {"keyup of an unknown key", "12 keyup shift", "unknown key 'shift'"},
        {"swipe with three numbers", "12 swipe 1 2 3", "swipe takes four numbers"},
        {"swipe with five numbers", "12 swipe 1 2 3 4 5", "swipe takes four numbers"},
        {"swipe to a word", "12 swipe 1 2 3 left", "swipe takes four numbers"},
        {"swipe far away", "12 swipe 1 2 1e30 4", "swipe takes four numbers"},
        // Numbers are decimal everywhere: no hexadecimal, exponent, inf or sign on a frame.
        {"tap at hexadecimal points", "12 tap 0x10 0x20", "tap takes two numbers"},
        {"tap with an exponent", "12 tap 1e2 3", "tap takes two numbers"},
        {"tap at infinity", "12 tap inf 3", "tap takes two numbers"},
        {"tap at a lone point", "12 tap . 3", "tap takes two numbers"},
        {"swipe from hexadecimal", "12 swipe 0x1 2 3 4", "swipe takes four numbers"},
        {"down at hexadecimal", "12 down 1 0x10 4", "down takes a finger id"},
        {"hexadecimal finger", "12 down 0x1 3 4", "down takes a finger id"},
        {"hexadecimal frame", "0x10 back", "frame number"},
        {"frame with a plus", "+12 back", "frame number"},
        {"frame beyond any run", "9223372036854775807 back", "frame number 9223372036854775807 is out of range"},
        {"frame one past the last", "4000000001 back", "is out of range: a run lasts at most 4000000000 frames"},
        // Bytes a terminal would act on are refused, and shown escaped.
        {"a NUL in a word", std::string("12 tap a\0b", 10), "a control byte (\\x00)"},
        {"an escape in a path", "12 tap a\x1b[2Jb", "a control byte (\\x1b)"},
        {"binary command", "12 \xff\xfe", "unknown command '\\xff\\xfe'"},
        {"buttons with an argument", "12 buttons all", "takes no arguments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostScript script;
        std::string error;
        EXPECT_FALSE(HostScript::parse(std::string("1 back\n") + c.line + "\n", "bad.txt", script, error));
        EXPECT_NE(error.find("bad.txt line 2: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_TRUE(script.empty());
        // The error may quote the bad line, so all of it must be printable ASCII, 0x20 to 0x7e.
        // The casts make a byte such as 0xff read as 255 even where char is signed.
        for (const char ch : error)
            EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) >= 0x7f)
                << "raw byte " << int(static_cast<unsigned char>(ch)) << " in the message";
    }
}

TEST(HostScript, AFileThatCannotBeReadIsRefused) {
    // Two ways to fail: the first path cannot be opened, while the second is a directory, which
    // some systems let a stream open and refuse only when it is read.
    for (const char* file : {"/nonexistent/script.txt", "/"}) {
        SCOPED_TRACE(file);
        HostScript script;
        std::string error;
        EXPECT_FALSE(HostScript::load(file, script, error));
        EXPECT_NE(error.find("cannot read the script"), std::string::npos);
    }
}

TEST(HostScript, DecimalNumbersAndTheLastFrameAreAccepted) {
    HostScript script;
    std::string error;
    // The accepted side of the number rules: leading zeros on a frame, and coordinates with a
    // sign, without digits before the point (.5) or without digits after it (3.). A plus is fine
    // on a coordinate although the table above refuses it on a frame.
    ASSERT_TRUE(HostScript::parse("007 tap -3.5 .5\n8 tap 3. +2\n4000000000 back\n9 buttons\n9 keyup j\n", "ok.txt",
                                  script, error))
        << error;
    const std::vector<HostScript::Event> e = script.getEvents();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].frame, 7);
    EXPECT_EQ(e[0].point, engine::Vec2(-3.5f, 0.5f));
    EXPECT_EQ(e[1].point, engine::Vec2(3.f, 2.f));
    EXPECT_EQ(e[2].kind, HostScript::Kind::Buttons);
    EXPECT_EQ(e[3].kind, HostScript::Kind::KeyUp);
    EXPECT_EQ(e[4].frame, HostScript::kLastFrame);
    EXPECT_EQ(e[4].line, 3);
}

TEST(HostScript, AScriptOverTheSizeLimitIsRefusedUnread) {
    const testsupport::TempFolder dir;
    const std::string file = dir.path() + "huge.txt";
    {
        // The inner block closes the stream, so the line is written out before the file is resized
        // by path.
        std::ofstream out(file, std::ios::binary);
        out << "1 back\n";
    }
    // One byte over the limit is the smallest size that must be refused.
    std::filesystem::resize_file(file, HostScript::kMostBytes + 1);  // sparse: nothing is written
    HostScript script;
    std::string error;
    EXPECT_FALSE(HostScript::load(file, script, error));
    // The stretched part reads as zero bytes, which could be refused for another reason, so the
    // message has to show that the size was the cause.
    EXPECT_NE(error.find("more than a script may hold (512 MB)"), std::string::npos) << error;
    EXPECT_TRUE(script.empty());
}

TEST(HostScript, ALongScriptCostsLittleMoreThanItsText) {
    std::string text;
#ifdef TORNVALE_SANITIZED_BUILD
    constexpr long kLines = 200000;  // the sanitizer build reads many times slower
#else
    constexpr long kLines = 2000000;
#endif
    text.reserve(kLines * 16);
    for (long frame = 1; frame <= kLines; ++frame) text += std::to_string(frame) + " tap 427 240\n";
    HostScript script;
    std::string error;
    ASSERT_TRUE(HostScript::parse(text, "long.txt", script, error)) << error;
    ASSERT_EQ(script.size(), static_cast<std::size_t>(kLines));
    // The allowance is the text itself, 16 bytes a line and 64 more. For 2000000 lines the text is
    // 38888896 bytes, so the limit is 70888960, about 35 bytes a line. An Event, with its two
    // points and two strings, would not fit in that, so keeping a full Event for every line fails
    // here.
    EXPECT_LE(script.bytesHeld(), text.size() + 16 * static_cast<std::size_t>(kLines) + 64);
    // Reads back the last event alone, to show that the compact form still yields its frame, text
    // and line number. Frames were written in ascending order from 1, so frame and line number are
    // both kLines.
    const HostScript::Event last = script.event(script.size() - 1);
    EXPECT_EQ(last.frame, kLines);
    EXPECT_EQ(last.text, "tap 427 240");
    EXPECT_EQ(last.line, kLines);
}
