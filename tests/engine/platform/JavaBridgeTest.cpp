/*
 * Checks the static calls through which engine code reaches Java, with a fake bridge in place of a
 * real one. A call is first held against its signature, then passed to the installed bridge, which
 * answers whether it knows the method. A bad signature, an absent bridge and an unknown method
 * each give false and a log line. The installed bridge is shared static state, so the fixture
 * clears it after each test.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/JavaBridge.h"

using engine::JavaBridge;
using engine::LogCapture;
using engine::Value;

namespace {

// Knows a fixed set of methods and records what reaches it.
class FakeBridge : public JavaBridge {
public:
    bool callStaticVoidMethod(const std::string& cls, const std::string& method,
                              const std::string& signature, const std::vector<Value>& args) override {
        return answer(cls, method, signature, args);
    }
    bool callStaticIntMethod(const std::string& cls, const std::string& method,
                             const std::string& signature, const std::vector<Value>& args,
                             int& result) override {
        // Set before the method is looked up, so an unknown method leaves 77 here as well. The
        // test that expects 0 after a miss thus shows that callInt() does not pass on the value of
        // a failed call.
        result = 77;
        return answer(cls, method, signature, args);
    }

    // The signature is part of the name, so a known method called with another signature counts as
    // missing. "doAD" is absent because the tests use it for the miss.
    std::set<std::string> known{"Activity.doVideoQX(I)V", "Activity.ShowTip(II)V",
                                "Activity.ExitGame()V", "Activity.getChannel()I"};
    std::vector<std::string> calls;

private:
    // Joins class, method and signature into one name and looks it up. An unknown name returns
    // false and leaves no record; a known one is recorded with each argument added as text, so
    // ShowTip with 2000 and 0 becomes "Activity.ShowTip(II)V 2000 0".
    bool answer(const std::string& cls, const std::string& method, const std::string& signature,
                const std::vector<Value>& args) {
        const std::string name = cls + "." + method + signature;
        if (!known.count(name)) return false;
        std::string call = name;
        for (const Value& arg : args) call += " " + arg.asString();
        calls.push_back(call);
        return true;
    }
};

class JavaBridgeTest : public ::testing::Test {
protected:
    // The bridge is a member of the fixture and is installed by address. TearDown() runs before
    // the fixture is destroyed, so the pointer is cleared while its target still exists.
    void TearDown() override { JavaBridge::setCurrent(nullptr); }
    FakeBridge bridge;
};

}  // namespace

TEST_F(JavaBridgeTest, CallsReachTheInstalledBridgeWithTheirArguments) {
    JavaBridge::setCurrent(&bridge);
    EXPECT_EQ(JavaBridge::current(), &bridge);
    EXPECT_TRUE(JavaBridge::callVoid("Activity", "doVideoQX", "(I)V", {Value(-5)}));
    EXPECT_TRUE(JavaBridge::callVoid("Activity", "ShowTip", "(II)V", {Value(2000), Value(0)}));
    EXPECT_TRUE(JavaBridge::callVoid("Activity", "ExitGame", "()V"));
    int result = 0;
    EXPECT_TRUE(JavaBridge::callInt("Activity", "getChannel", "()I", {}, &result));
    EXPECT_EQ(result, 77);
    EXPECT_EQ(bridge.calls, (std::vector<std::string>{"Activity.doVideoQX(I)V -5",
                                                      "Activity.ShowTip(II)V 2000 0",
                                                      "Activity.ExitGame()V",
                                                      "Activity.getChannel()I"}));
}

TEST_F(JavaBridgeTest, WithNoBridgeACallLogsAndReturnsFalse) {
    LogCapture capture;
    EXPECT_FALSE(JavaBridge::callVoid("Activity", "doAD", "(I)V", {Value(4)}));
    // Starts at a value other than 0, so the check below proves that a failed call writes the
    // result instead of leaving it alone.
    int result = 5;
    EXPECT_FALSE(JavaBridge::callInt("Activity", "getChannel", "()I", {}, &result));
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(capture.contains("no bridge installed; Activity.doAD(I)V not called"));
    // Two failed calls, one line each.
    EXPECT_EQ(capture.lines().size(), 2u);
}

TEST_F(JavaBridgeTest, AMissingMethodLogsTheMissAndReturnsFalse) {
    JavaBridge::setCurrent(&bridge);
    LogCapture capture;
    EXPECT_FALSE(JavaBridge::callVoid("Activity", "doAD", "(I)V", {Value(4)}));
    EXPECT_TRUE(capture.contains("no static method Activity.doAD(I)V"));
    int result = 5;
    EXPECT_FALSE(JavaBridge::callInt("Activity", "missing", "()I", {}, &result));
    EXPECT_EQ(result, 0);
}

TEST_F(JavaBridgeTest, CallsThatDoNotFitTheirSignatureNeverReachTheBridge) {
    JavaBridge::setCurrent(&bridge);
    struct Case {
        const char* name;
        const char* signature;
        std::vector<Value> args;
        const char* problem;
    };
    // Arguments are matched by kind and not converted, so the string "1" does not pass for an int,
    // and the messages count arguments from 1. A signature must be used up to its end: "(I)Vx" is
    // malformed although it begins with a valid one.
    const Case cases[] = {
        {"too few", "(II)V", {Value(1)}, "too few arguments"},
        {"too many", "(I)V", {Value(1), Value(2)}, "too many arguments"},
        {"string for int", "(I)V", {Value("1")}, "argument 1 does not fit"},
        {"int for string", "(Ljava/lang/String;)V", {Value(1)}, "argument 1 does not fit"},
        {"int-returning as void", "()I", {}, "return type must be V"},
        {"no parentheses", "I)V", {Value(1)}, "malformed"},
        {"unclosed", "(I", {Value(1)}, "malformed"},
        {"empty", "", {}, "malformed"},
        {"trailing text", "(I)Vx", {Value(1)}, "malformed"},
        {"array parameter", "([I)V", {Value(1)}, "unsupported parameter type ["},
        {"other class", "(Ljava/lang/Object;)V", {Value("x")}, "unsupported parameter type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        EXPECT_FALSE(JavaBridge::callVoid("Activity", "doVideoQX", c.signature, c.args));
        // This line tells a refusal from a miss, as both return false. For the rows signed "(I)V"
        // the fake knows the method, so a call let through would also turn up in its record.
        EXPECT_TRUE(capture.contains("refused Activity.doVideoQX"));
        EXPECT_TRUE(capture.contains(c.problem));
    }
    EXPECT_TRUE(bridge.calls.empty());
}
