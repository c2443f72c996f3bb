#pragma once

#include <string>
#include <vector>

#include "engine/base/Value.h"

// The seam to the host's "Java side": static methods called by class name, method name and
// JNI signature ("(II)V"). On a phone an implementation would look the method up through JNI;
// the desktop host installs a stand-in that records the calls.
//
// Callers go through the static callVoid/callInt, which check the call before any
// implementation sees it, so an implementation only ever gets a well-formed signature whose
// parameters match the arguments: I, J, S, B, C take an int Value, Z a bool, F and D a float,
// double or int, Ljava/lang/String; a string. Other parameter types (arrays, other classes)
// are refused.
namespace engine {

class JavaBridge {
public:
    virtual ~JavaBridge() = default;

    // Calls a static method returning void (signature ends in ")V"). False when the class or
    // the method by that name and signature does not exist; nothing is called then.
    virtual bool callStaticVoidMethod(const std::string& className, const std::string& method,
                                      const std::string& signature,
                                      const std::vector<Value>& args) = 0;
    // Calls a static method returning int (")I") and stores its result; false as above.
    virtual bool callStaticIntMethod(const std::string& className, const std::string& method,
                                     const std::string& signature, const std::vector<Value>& args,
                                     int& result) = 0;

    // The bridge calls go to. Weak: the host owns it and uninstalls it (null) before
    // destroying it.
    static void setCurrent(JavaBridge* bridge);
    static JavaBridge* current();

    // Route a call to current(). False after a log line when no bridge is installed, the
    // call does not fit its signature, or the method does not exist. `result` (may be null)
    // is 0 unless the call succeeded.
    static bool callVoid(const std::string& className, const std::string& method,
                         const std::string& signature, const std::vector<Value>& args = {});
    static bool callInt(const std::string& className, const std::string& method,
                        const std::string& signature, const std::vector<Value>& args,
                        int* result);
};

}  // namespace engine
