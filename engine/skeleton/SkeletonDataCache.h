#pragma once

#include <map>
#include <string>

// Skeleton data shared per file: asking twice for the same ".json" and ".atlas" at the same
// scale gives the same SkeletonData while any node (or other holder) keeps it. The cache holds
// no reference of its own: data goes when its last user does, and is read again on the next
// request. So a level's skeletons go with the level, and an edit a game made to shared setup
// data (an aim bone's setup rotation) does not outlive the nodes that used it.
namespace engine::skel {

class SkeletonData;

class SkeletonDataCache {
public:
    // One cache for the process; never destroyed (data may outlive any owner of the cache).
    static SkeletonDataCache* getInstance();

    // The data of the pair at `scale` (lengths and positions multiplied by it): from the cache,
    // or read through FileUtils. Null after a log line when a file is missing or malformed
    // or the scale is not a positive finite number. Returned autoreleased when just read.
    SkeletonData* getSkeletonData(const std::string& jsonFile, const std::string& atlasFile,
                                  float scale);

    // Data currently listed.
    std::size_t size() const { return m_entries.size(); }

private:
    friend class SkeletonData;
    SkeletonDataCache() = default;
    // Called by the data's destructor.
    void forget(SkeletonData* data);

    std::map<std::string, SkeletonData*> m_entries;  // weak: each data unlists itself
};

}  // namespace engine::skel
