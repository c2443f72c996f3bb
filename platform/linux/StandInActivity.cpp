/*
 * Checks each void call from the game against a fixed table of Java methods, turns it into a text
 * line, keeps and reports that line, then acts on the two calls that need more: ExitGame raises
 * the quit flag and doVideoQX queues a video answer. That answer re-enters the game through the
 * same native callbacks the Java side would use, when the scheduler runs its main-thread queue.
 * The queued function holds a bare this, so the object must outlive it.
 */
#include "StandInActivity.h"

#include "shell/JniMethods.h"
#include "NativeEntry.h"
#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"

namespace {

struct Method {
    const char* name;
    const char* signature;
};

constexpr Method kMethods[] = {
    {"doAD", "(I)V"},
    {"doVideoQX", "(I)V"},
    {"ShowTip", "(II)V"},
    {"ExitGame", "()V"},
};

// Class, name and signature must all match exactly, as in a JNI lookup: doAD with "()V" does not
// exist here.
bool hasMethod(const std::string& className, const std::string& method, const std::string& signature) {
    if (className != JniMethods::kActivityClass) return false;
    for (const Method& m : kMethods)
        if (method == m.name && signature == m.signature) return true;
    return false;
}

}  // namespace

StandInActivity::StandInActivity(VideoAnswer answer, CallObserver observer)
    : m_eVideoAnswer(answer), m_tObserver(std::move(observer)) {}

bool StandInActivity::callStaticVoidMethod(const std::string& className, const std::string& method,
                                           const std::string& signature,
                                           const std::vector<engine::Value>& args) {
    if (!hasMethod(className, method, signature)) return false;
    // The bridge has checked the arguments against the signature: ints only.
    std::string call = method + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (i) call += ", ";
        call += std::to_string(args[i].asInt());
    }
    call += ")";
    // Trims in bulk, not on each call: at 512 lines the oldest 257 go, 255 stay, and the push
    // below makes 256.
    if (m_calls.size() >= 2 * kRecordedCalls)
        m_calls.erase(m_calls.begin(), m_calls.begin() + static_cast<std::ptrdiff_t>(m_calls.size() - kRecordedCalls + 1));
    m_calls.push_back(call);
    if (m_tObserver) m_tObserver(call);

    if (method == "ExitGame") m_bExitRequested = true;
    if (method == "doVideoQX") answerVideo();
    return true;
}

bool StandInActivity::callStaticIntMethod(const std::string&, const std::string&, const std::string&,
                                          const std::vector<engine::Value>&, int&) {
    // No int methods exist here, so the result argument is left untouched.
    return false;
}

void StandInActivity::answerVideo() {
    if (m_eVideoAnswer == VideoAnswer::Ignore) return;
    // Worked out now and captured by value; only the observer is read through this when the answer
    // is delivered.
    const bool succeed = m_eVideoAnswer == VideoAnswer::Succeed;
    // The report comes back later, as a phone's would, and on the frame loop.
    // The director drops what is still queued when it goes, together with this host.
    engine::Director::getInstance()->getScheduler()->performFunctionInMainThread([this, succeed] {
        if (m_tObserver) m_tObserver(succeed ? "reports video success" : "reports video failure");
        if (succeed)
            Java_org_tornvale_lib_TornvaleRenderer_nativeVideoSuccessCallback(nullptr, nullptr);
        else
            Java_org_tornvale_lib_TornvaleRenderer_nativeVideoFailCallback(nullptr, nullptr);
    });
}
