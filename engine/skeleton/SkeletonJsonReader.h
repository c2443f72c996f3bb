#pragma once

#include <set>
#include <string>

#include <rapidjson/fwd.h>

// Reads the skeletal editor's JSON export (major versions 3 and 4) into SkeletonData. What is
// read, the defaults and what is left out: engine/skeleton/SKELETON_FORMAT.md.
namespace engine::skel {

class Animation;
class SkeletonData;
struct Attachment;
struct Skin;

class SkeletonJsonReader {
public:
    // `text` is the content of `jsonFile`; `regions` the region names of its atlas
    // `atlasFile`; `scale` multiplies every length and position. Returns autoreleased data,
    // or null after one log line naming the file and the fault when the document is malformed.
    // Faults in animations (a key naming a bone, slot or event the skeleton lacks) and
    // attachments whose region the atlas lacks are logged and skipped instead.
    static SkeletonData* read(const std::string& text, const std::string& jsonFile,
                              const std::string& atlasFile, const std::set<std::string>& regions,
                              float scale);

private:
    struct Context;  // the file being read and the first fault found

    static void readBones(Context& ctx, const rapidjson::Value& root);
    static void readSlots(Context& ctx, const rapidjson::Value& root);
    static void readSkins(Context& ctx, const rapidjson::Value& root);
    static void readSkin(Context& ctx, const std::string& name, const rapidjson::Value& slots);
    static void readAttachment(Context& ctx, int slotIndex, const std::string& key,
                               const rapidjson::Value& obj, Skin& skin);
    static void readVertices(Context& ctx, const rapidjson::Value& obj, int vertexCount,
                             Attachment& attachment);
    static void readEvents(Context& ctx, const rapidjson::Value& root);
    static void readAnimations(Context& ctx, const rapidjson::Value& root);
    static void readBoneTimelines(Context& ctx, const rapidjson::Value& bones, Animation& anim);
    static void readSlotTimelines(Context& ctx, const rapidjson::Value& slots, Animation& anim);
    static void readEventKeys(Context& ctx, const rapidjson::Value& keys, Animation& anim);
};

}  // namespace engine::skel
