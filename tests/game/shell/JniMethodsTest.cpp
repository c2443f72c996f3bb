/*
 * Checks that calls on JniMethods arrive at the Java bridge as static method calls, and that a
 * call which cannot be delivered leaves a log line instead. The fixture makes a recording bridge
 * the current one; a test then calls JniMethods and compares the text lines the bridge has stored.
 * The two failure tests differ in where the call stops: at the bridge, which answers false, or
 * earlier, because no bridge is current.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/JniMethods.h"
#include "engine/base/Log.h"
#include "engine/platform/JavaBridge.h"

namespace {

// An activity that has the methods it is told to have and records the calls that reach it.
class RecordingActivity : public engine::JavaBridge {
public:
    bool callStaticVoidMethod(const std::string& className, const std::string& method,
                              const std::string& signature,
                              const std::vector<engine::Value>& args) override {
        // Refuses before recording, so calls stays empty when the method is meant to be absent.
        if (!hasMethods) return false;
        std::string line = className + "." + method + signature;
        for (const auto& arg : args) line += " " + std::to_string(arg.asInt());
        calls.push_back(line);
        return true;
    }
    bool callStaticIntMethod(const std::string&, const std::string&, const std::string&,
                             const std::vector<engine::Value>&, int&) override {
        return false;
    }
    bool hasMethods = true;
    std::vector<std::string> calls;
};

class JniMethodsTest : public ::testing::Test {
protected:
    void SetUp() override { engine::JavaBridge::setCurrent(&activity); }
    // Takes the bridge out of use before the fixture destroys it, as the current pointer would
    // otherwise dangle.
    void TearDown() override { engine::JavaBridge::setCurrent(nullptr); }
    RecordingActivity activity;
};

}  // namespace

TEST_F(JniMethodsTest, EachCallReachesItsStaticMethodWithItsArgumentsInOrder) {
    JniMethods::CallAD(4);
    JniMethods::CallVideo(-6);
    JniMethods::ShowTip_QX(2000, 0);
    JniMethods::Exit();
    const std::string cls = JniMethods::kActivityClass;
    EXPECT_EQ(activity.calls, (std::vector<std::string>{cls + ".doAD(I)V 4", cls + ".doVideoQX(I)V -6",
                                                        cls + ".ShowTip(II)V 2000 0",
                                                        cls + ".ExitGame()V"}));
}

TEST_F(JniMethodsTest, AMissingMethodIsSkippedAfterALogLine) {
    activity.hasMethods = false;
    engine::LogCapture log;
    JniMethods::CallVideo(-4);
    EXPECT_TRUE(activity.calls.empty());
    EXPECT_TRUE(log.contains("doVideoQX"));
}

TEST_F(JniMethodsTest, NoActivityAtAllIsSkippedAfterALogLine) {
    engine::JavaBridge::setCurrent(nullptr);
    engine::LogCapture log;
    JniMethods::Exit();
    EXPECT_TRUE(log.contains("ExitGame"));
}
