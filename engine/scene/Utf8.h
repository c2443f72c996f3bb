#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Code points of a UTF-8 text. A byte that starts no valid sequence (stray continuation
// bytes, overlong forms, surrogates, truncated sequences) reads as U+FFFD, one per byte, so
// bad text still measures.
std::vector<uint32_t> decodeUtf8(const std::string& text);

}  // namespace engine
