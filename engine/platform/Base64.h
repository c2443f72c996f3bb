#pragma once

#include <string>

// The Base64 of RFC 4648 (standard alphabet, "=" padding), as property-list <data> holds it.
namespace engine {

std::string base64Encode(const std::string& bytes);
// Whitespace anywhere is skipped (editors wrap long data). False, with `out` emptied, for a
// character outside the alphabet, text after the padding, or a dangling single character.
bool base64Decode(const std::string& text, std::string* out);

}  // namespace engine
