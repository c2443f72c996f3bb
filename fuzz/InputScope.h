#pragma once

#include "engine/base/Log.h"

namespace fuzzsupport {

// Brackets one fuzz input. While it lives the engine log is silenced: a fuzzer feeds millions
// of broken inputs, each worth a log line. On exit the director, the sprite-frame and texture
// caches and the autorelease pool are emptied, so no input sees what the one before it left
// behind. An engine object still alive after that was leaked by the code under test: the run
// stops with a message, so that the fuzzer keeps the input and the corpus replay fails on it.
class InputScope {
public:
    InputScope();
    ~InputScope();
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;

private:
    engine::LogSink m_previousSink;
    int m_liveBefore = 0;
};

}  // namespace fuzzsupport
