#pragma once

#include <string>

// Base64 with the standard alphabet of RFC 4648, "=" padding. Used by UserRecord and by the
// coin and diamond counters of GameWorld's gun model.

std::string base64_encode(const unsigned char* bytes, unsigned int length);
// Decodes up to the first "=" or the first character outside the alphabet (whatever follows
// is ignored); a final group of 2 or 3 characters gives 1 or 2 bytes, a lone one nothing.
std::string base64_decode(const std::string& text);
