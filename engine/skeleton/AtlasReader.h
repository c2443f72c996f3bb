#pragma once

#include <set>
#include <string>

// The texture atlas that goes with a skeleton file: line-based text of pages, each a page image
// name, its properties ("key: values") and its regions (a name line, then the region's
// properties). Pages are separated by blank lines. Nothing is drawn here, so only the region
// names are kept: they tell which attachments have a picture.
namespace engine::skel {

class AtlasReader {
public:
    // Fills `regions` with the region names of `text`. False (with `error` set) when the text
    // has no page, a property before the first page, or a NUL byte.
    static bool readRegionNames(const std::string& text, std::set<std::string>* regions,
                                std::string* error);
};

}  // namespace engine::skel
