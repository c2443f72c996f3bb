#pragma once

#include <string>

namespace engine {

class Node;
class TimelineAction;

// Loads layout files: the ".csb" names the game asks for, holding our own JSON format
// (engine/ui/LAYOUT_FORMAT.md). Files are found through FileUtils (search paths, then the
// resource root). A file is read and checked once, logging each fault it has once, and kept
// for later calls; every call still builds new nodes and a new timeline.
class LayoutReader {
public:
    // The file's node tree, autoreleased; its root is the file's "root" node. Null after a log
    // line when the file is missing or is no layout. Nested layouts that are missing, or that
    // would nest a file inside itself, become empty nodes after a log line.
    static Node* createNode(const std::string& file);
    // A new timeline of the file, autoreleased and not playing, to be run on a node built from
    // the same file. A file without a timeline gives an empty one (length 0, no animations).
    // Null after a log line when the file is missing or is no layout.
    static TimelineAction* createTimeline(const std::string& file);
    // Forgets the files read so far, so that the next calls read them again.
    static void purgeCache();
};

}  // namespace engine
