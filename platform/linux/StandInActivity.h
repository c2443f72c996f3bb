#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/JavaBridge.h"

// The host's stand-in for the Java activity: it has the four static methods the game calls
// (doAD, doVideoQX, ShowTip, ExitGame), records each call and reports it to the host, and
// answers a rewarded video on the next frame, through the director's main-thread queue, with
// the native success or failure callback, or never. Any other method does not exist.
class StandInActivity : public engine::JavaBridge {
public:
    enum class VideoAnswer { Succeed, Fail, Ignore };

    // One line per call, as "doVideoQX(-6)", and one per video answer as it is delivered
    // ("reports video success").
    using CallObserver = std::function<void(const std::string& line)>;

    explicit StandInActivity(VideoAnswer answer, CallObserver observer = nullptr);

    bool callStaticVoidMethod(const std::string& className, const std::string& method,
                              const std::string& signature,
                              const std::vector<engine::Value>& args) override;
    bool callStaticIntMethod(const std::string& className, const std::string& method,
                             const std::string& signature, const std::vector<engine::Value>& args,
                             int& result) override;

    // The calls so far, oldest first, as "doAD(4)": the last kRecordedCalls at least, never
    // twice as many (a run of hours would otherwise grow the record without end).
    static constexpr std::size_t kRecordedCalls = 256;
    const std::vector<std::string>& getCalls() const { return m_calls; }
    // The game asked to quit.
    bool isExitRequested() const { return m_bExitRequested; }
    VideoAnswer getVideoAnswer() const { return m_eVideoAnswer; }

private:
    void answerVideo();

    VideoAnswer m_eVideoAnswer;
    CallObserver m_tObserver;
    std::vector<std::string> m_calls;
    bool m_bExitRequested = false;
};
