/*
 * Checks a static call's signature text against its argument Values, then hands the call to the
 * one installed bridge. callVoid and callInt both go through ready, which logs and refuses when no
 * bridge is set or checkCall finds a mismatch. Only after that does the virtual method run, and a
 * false from it is logged as a missing method. The bridge pointer is shared by the whole file, so
 * setCurrent has to run before a call can get through.
 */
#include "engine/platform/JavaBridge.h"

#include "engine/base/Log.h"

namespace engine {

namespace {

JavaBridge* s_current = nullptr;  // weak: the host owns it

// The code 'L' can stand for a string here because checkCall has compared the full class name
// first. An Int may widen to F or D, but a Float never fits an integer code.
bool fitsParameter(char code, const Value& arg) {
    switch (code) {
        case 'I': case 'J': case 'S': case 'B': case 'C':
            return arg.getType() == Value::Type::Int;
        case 'Z': return arg.getType() == Value::Type::Bool;
        case 'F': case 'D':
            return arg.getType() == Value::Type::Float || arg.getType() == Value::Type::Double ||
                   arg.getType() == Value::Type::Int;
        case 'L': return arg.getType() == Value::Type::String;
        default: return false;
    }
}

// "" when the call fits "(params)R" with the wanted return code, else what is wrong.
std::string checkCall(const std::string& signature, char wantedReturn,
                      const std::vector<Value>& args) {
    // The shortest signature that can pass has three characters, such as "()V".
    if (signature.size() < 3 || signature[0] != '(') return "malformed signature";
    std::size_t i = 1;
    std::size_t index = 0;
    while (i < signature.size() && signature[i] != ')') {
        char code = signature[i];
        if (code == 'L') {
            const std::size_t end = signature.find(';', i);
            if (end == std::string::npos) return "malformed signature";
            if (signature.compare(i, end - i + 1, "Ljava/lang/String;") != 0)
                return "unsupported parameter type " + signature.substr(i, end - i + 1);
            i = end + 1;
        } else if (std::string("IJSBCZFD").find(code) != std::string::npos) {
            ++i;
        } else {
            return std::string("unsupported parameter type ") + code;
        }
        // Each parameter takes one argument: "(IF)V" with an Int and a Float ends the loop with i
        // at 3, on the ')', and index at 2.
        if (index >= args.size()) return "too few arguments";
        if (!fitsParameter(code, args[index]))
            return "argument " + std::to_string(index + 1) + " does not fit its parameter";
        ++index;
    }
    // Exactly one character must follow the ')'. Without a ')' the loop stops at the end of the
    // text, which fails here too, so the next line never reads past it.
    if (i + 2 != signature.size()) return "malformed signature";
    if (signature[i + 1] != wantedReturn)
        return std::string("return type must be ") + wantedReturn;
    if (index != args.size()) return "too many arguments";
    return std::string();
}

bool ready(const std::string& className, const std::string& method, const std::string& signature,
           char wantedReturn, const std::vector<Value>& args) {
    if (!s_current) {
        log("JavaBridge: no bridge installed; %s.%s%s not called", className.c_str(),
            method.c_str(), signature.c_str());
        return false;
    }
    const std::string problem = checkCall(signature, wantedReturn, args);
    if (!problem.empty()) {
        log("JavaBridge: refused %s.%s%s: %s", className.c_str(), method.c_str(),
            signature.c_str(), problem.c_str());
        return false;
    }
    return true;
}

void logMissing(const std::string& className, const std::string& method,
                const std::string& signature) {
    log("JavaBridge: no static method %s.%s%s", className.c_str(), method.c_str(),
        signature.c_str());
}

}  // namespace

void JavaBridge::setCurrent(JavaBridge* bridge) { s_current = bridge; }

JavaBridge* JavaBridge::current() { return s_current; }

bool JavaBridge::callVoid(const std::string& className, const std::string& method,
                          const std::string& signature, const std::vector<Value>& args) {
    if (!ready(className, method, signature, 'V', args)) return false;
    if (s_current->callStaticVoidMethod(className, method, signature, args)) return true;
    logMissing(className, method, signature);
    return false;
}

bool JavaBridge::callInt(const std::string& className, const std::string& method,
                         const std::string& signature, const std::vector<Value>& args,
                         int* result) {
    // Zeroed before any check, so that every refusal leaves 0.
    if (result) *result = 0;
    if (!ready(className, method, signature, 'I', args)) return false;
    // A local takes the number, so one written by a call that then returns false never reaches the
    // caller.
    int value = 0;
    if (!s_current->callStaticIntMethod(className, method, signature, args, value)) {
        logMissing(className, method, signature);
        return false;
    }
    if (result) *result = value;
    return true;
}

}  // namespace engine
