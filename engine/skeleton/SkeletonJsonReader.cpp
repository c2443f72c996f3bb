/*
 * Parses a skeleton's JSON text and turns it into SkeletonData, accepting the version 3 and
 * version 4 layouts. The sections are read in dependency order: bones, slots, skins, events, then
 * animations, since the later ones look up names in the earlier ones. The steps share a Context
 * that holds the target data and the first fatal fault. A step reports a fault there and returns,
 * and read() then drops the whole data; lesser faults are logged and the item is skipped.
 */
#include "engine/skeleton/SkeletonJsonReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skel {

using JsonValue = rapidjson::Value;

namespace {

// Nesting below this depth is not searched for key times (a fuzzed file must not exhaust the
// stack; real exports nest six levels at most).
constexpr int kMaxScanDepth = 64;

// An animation whose keys all lie closer to its start than this has no length: its loops
// would be counted past any integer type (a key at 1e-20 s makes 1e18 loops a frame).
constexpr float kMinDurationSeconds = 1e-6f;

// Finds a member without demanding that the value is an object. FindMember itself may only be
// called on an object, so the check lets callers pass whatever the file holds and treat a wrong
// type as a missing key.
const JsonValue* member(const JsonValue& obj, const char* key) {
    if (!obj.IsObject()) return nullptr;
    auto it = obj.FindMember(key);
    return it == obj.MemberEnd() ? nullptr : &it->value;
}

std::string stringOr(const JsonValue& obj, const char* key, const std::string& fallback) {
    const JsonValue* v = member(obj, key);
    // The length is passed along so that a string with an embedded NUL is not cut short. A value
    // of another type, JSON null included, gives the fallback.
    return v && v->IsString() ? std::string(v->GetString(), v->GetStringLength()) : fallback;
}

// The latest key time anywhere under `v`.
void scanLatestTime(const JsonValue& v, int depth, float* latest) {
    // Depth 0 is the animation object itself. Deeper times are left out of the result; the file
    // does not fail for them.
    if (depth > kMaxScanDepth) return;
    if (v.IsObject()) {
        const JsonValue* t = member(v, "time");
        if (t && t->IsNumber()) {
            const float time = static_cast<float>(t->GetDouble());
            // A double too large for a float turns infinite and would make the duration infinite,
            // so it is passed over. The caller starts the maximum at 0, so negative times never
            // count.
            if (std::isfinite(time)) *latest = std::max(*latest, time);
        }
        for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it)
            scanLatestTime(it->value, depth + 1, latest);
    } else if (v.IsArray()) {
        for (const JsonValue& item : v.GetArray()) scanLatestTime(item, depth + 1, latest);
    }
}

struct TimelineKind {
    const char* key;
    BoneChannel channel;
};
// The order here is the order in which a bone's timelines are stored. If a file keys both
// "translate" and "translatex" for one bone, the second is applied later and its x stands.
constexpr TimelineKind kBoneTimelines[] = {
    {"rotate", BoneChannel::Rotate},         {"translate", BoneChannel::Translate},
    {"translatex", BoneChannel::TranslateX}, {"translatey", BoneChannel::TranslateY},
    {"scale", BoneChannel::Scale},           {"scalex", BoneChannel::ScaleX},
    {"scaley", BoneChannel::ScaleY},
};

// Tells the channels whose values are lengths and so take the load scale; rotations and scale
// factors do not.
bool isTranslate(BoneChannel c) {
    return c == BoneChannel::Translate || c == BoneChannel::TranslateX || c == BoneChannel::TranslateY;
}

// A key as read, before its curve can be normalised against the next key.
struct RawKey {
    BoneKey key;
    bool absolute[2] = {false, false};  // version 4 curves: control points in time and value
    // One row per value: first control time, first control value, second control time, second
    // control value. A row means something only where the absolute flag beside it is set.
    float control[2][4] = {};
};

// A finite number, or false.
bool finiteNumber(const JsonValue& v, float* out) {
    if (!v.IsNumber()) return false;
    *out = static_cast<float>(v.GetDouble());
    // On a number out of range the infinite value has already been written to the output, so
    // callers must drop it when this returns false.
    return std::isfinite(*out);
}

// The curve of value `v` of key `k`; an unreadable curve stays linear.
void readCurve(const JsonValue& k, int v, bool version4, RawKey& r) {
    const JsonValue* curve = member(k, "curve");
    if (!curve) return;
    // The key's curve is written only once the input has been read completely, so an early return
    // leaves it as it was.
    Curve& c = r.key.curve[v];
    if (curve->IsString()) {
        if (std::strcmp(curve->GetString(), "stepped") == 0) c = Curve::stepped();
        return;
    }
    // Stand for the numbers the older form may leave out. With "curve": 0.25 and "c3": 0.75 the
    // curve is (0.25, 0, 0.75, 1).
    float n[4] = {0.f, 0.f, 1.f, 1.f};
    if (curve->IsNumber()) {
        // 3.8: "curve" is cx1, then "c2" cy1, "c3" cx2, "c4" cy2.
        const char* keys[4] = {"curve", "c2", "c3", "c4"};
        for (int i = 0; i < 4; ++i) {
            const JsonValue* e = member(k, keys[i]);
            if (e && !finiteNumber(*e, &n[i])) return;
        }
    } else if (curve->IsArray() && curve->Size() >= 4) {
        // Version 4: four numbers per value (the first four reused when a file gives fewer),
        // in absolute time and value. Before: one normalised set for every value.
        const rapidjson::SizeType own = 4u * static_cast<rapidjson::SizeType>(v);
        // For the second value of a translate or scale key own is 4: an array of eight numbers is
        // read from index 4, an array of only four again from index 0. Before version 4 the base
        // is always 0.
        const rapidjson::SizeType base = version4 && curve->Size() >= own + 4u ? own : 0u;
        for (rapidjson::SizeType i = 0; i < 4; ++i)
            if (!finiteNumber((*curve)[base + i], &n[i])) return;
        if (version4) {
            // Only kept for now: turning these into fractions needs the next key, which is known
            // once the keys are sorted.
            r.absolute[v] = true;
            std::copy(n, n + 4, r.control[v]);
            return;
        }
    } else {
        return;
    }
    c = Curve::bezier(n[0], n[1], n[2], n[3]);
}

// Version 4 control points, in time and value, made relative to each key's segment.
void normaliseAbsoluteCurves(std::vector<RawKey>& raw, int values) {
    // Expects keys sorted by time and values still in file units, because the control values are
    // in file units too. Scaling the keys first would put the two out of proportion.
    for (std::size_t i = 0; i < raw.size(); ++i) {
        BoneKey& key = raw[i].key;
        for (int v = 0; v < values; ++v) {
            if (!raw[i].absolute[v]) continue;
            Curve& c = key.curve[v];
            c = Curve();
            // The last key has no segment after it for a curve to shape.
            if (i + 1 == raw.size()) continue;
            const BoneKey& next = raw[i + 1].key;
            // Two keys at the same time give a span of 0, which the check below keeps out of the
            // division.
            const float span = next.time - key.time;
            const float change = next.value[v] - key.value[v];
            // A curve over a segment whose value does not change could only bulge away and
            // back; it is taken as the constant it starts and ends on.
            if (span <= 0.f || std::fabs(change) < 1e-6f) continue;
            const float* p = raw[i].control[v];
            // For a key at time 1 with value 10 and a next key at time 3 with value 30, control
            // points (1.5, 15) and (2.5, 25) become (0.25, 0.25) and (0.75, 0.75).
            c = Curve::bezier((p[0] - key.time) / span, (p[1] - key.value[v]) / change,
                              (p[2] - key.time) / span, (p[3] - key.value[v]) / change);
        }
    }
}

}  // namespace

// What the reading steps share during one read() call. It refers to the caller's strings and
// region set instead of copying them, so it must not outlive that call.
struct SkeletonJsonReader::Context {
    const std::string& jsonFile;
    const std::string& atlasFile;
    const std::set<std::string>& regions;
    float scale;
    SkeletonData* data;
    std::string fault;  // the first fault that makes the document unusable
    std::set<std::string> missingRegionsLogged;

    bool failed() const { return !fault.empty(); }
    void fail(const std::string& what) {
        // Nothing is thrown, so reading may go on for a while after a fault. Keeping the first one
        // means the log names the cause and not something that followed from it.
        if (fault.empty()) fault = what;
    }
    // A fault that is logged and skipped.
    void note(const std::string& what) const {
        log("skeleton: \"%s\" %s", jsonFile.c_str(), what.c_str());
    }
    // A number under `key`, or `fallback`; a value beyond float range fails the document.
    float number(const JsonValue& obj, const char* key, float fallback) {
        const JsonValue* v = member(obj, key);
        // A missing key and a value of the wrong type are treated alike: both give the fallback
        // without a fault.
        if (!v || !v->IsNumber()) return fallback;
        const float f = static_cast<float>(v->GetDouble());
        if (!std::isfinite(f)) {
            fail(std::string("has a number out of range under \"") + key + "\"");
            return fallback;
        }
        return f;
    }
    int integer(const JsonValue& obj, const char* key, int fallback) {
        const JsonValue* v = member(obj, key);
        if (!v || !v->IsNumber()) return fallback;
        if (v->IsInt()) return v->GetInt();
        const double d = v->GetDouble();
        // Checked before the cast, because converting a double outside int range is undefined. A
        // fraction within range is cut towards zero, so 2.7 gives 2.
        if (!(d > -2147483648.0 && d < 2147483648.0)) {
            fail(std::string("has an integer out of range under \"") + key + "\"");
            return fallback;
        }
        return static_cast<int>(d);
    }
    // A key without a time stands at 0, and a negative time is moved up to 0.
    float time(const JsonValue& key) { return std::max(0.f, number(key, "time", 0.f)); }
};

SkeletonData* SkeletonJsonReader::read(const std::string& text, const std::string& jsonFile,
                                       const std::string& atlasFile,
                                       const std::set<std::string>& regions, float scale) {
    rapidjson::Document doc;
    // Iterative parsing: deeply nested input cannot exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError()) {
        log("skeleton: \"%s\" is not valid JSON: %s (offset %zu)", jsonFile.c_str(),
            rapidjson::GetParseError_En(doc.GetParseError()), doc.GetErrorOffset());
        return nullptr;
    }
    if (!doc.IsObject()) {
        log("skeleton: \"%s\" is not a JSON object", jsonFile.c_str());
        return nullptr;
    }

    // The new data starts with one reference, owned by this function. A failure releases it, which
    // destroys the half-filled data; success passes it to the autorelease pool.
    auto* data = new SkeletonData();
    data->m_jsonFile = jsonFile;
    data->m_atlasFile = atlasFile;
    data->m_scale = scale;
    if (const JsonValue* header = member(doc, "skeleton")) {
        const std::string version = stringOr(*header, "spine", "");
        // Only two formats are told apart below: a major version above 4 is read as 4, one below 3
        // as 3.
        if (!version.empty()) data->m_formatVersion = parseInt(version) >= 4 ? 4 : 3;
    }

    Context ctx{jsonFile, atlasFile, regions, scale, data, {}, {}};
    // The order matters: slots name bones, skins name slots and weight vertices to bones, and
    // animations refer to bones, slots, events and attachments. A step runs only if the ones
    // before it succeeded.
    readBones(ctx, doc);
    if (!ctx.failed()) readSlots(ctx, doc);
    if (!ctx.failed()) readSkins(ctx, doc);
    if (!ctx.failed()) readEvents(ctx, doc);
    if (!ctx.failed()) readAnimations(ctx, doc);
    if (ctx.failed()) {
        log("skeleton: \"%s\" %s", jsonFile.c_str(), ctx.fault.c_str());
        data->release();
        return nullptr;
    }
    // Slots whose setup attachment the default skin lacks show nothing.
    for (SlotData& slot : data->m_slots) {
        if (slot.attachmentName.empty()) continue;
        // Done last, when the skins are complete. A name the skin lacks costs only a log line, and
        // the slot keeps a null attachment.
        slot.setupAttachment = data->findAttachment(slot.index, slot.attachmentName);
        if (!slot.setupAttachment)
            ctx.note("slot \"" + slot.name + "\" starts with attachment \"" + slot.attachmentName +
                     "\", which the default skin does not have");
    }
    // The caller gets data it does not own and must retain it to keep it beyond the current pool.
    data->autorelease();
    return data;
}

// Fills the bone list in file order. A parent is searched only among bones already stored, which
// rules out cycles and a bone being its own parent, and gives the guarantee that the Skeleton
// constructor and world updates rely on.
void SkeletonJsonReader::readBones(Context& ctx, const JsonValue& root) {
    const JsonValue* bones = member(root, "bones");
    if (!bones || !bones->IsArray() || bones->Empty()) {
        ctx.fail("has no \"bones\" array");
        return;
    }
    auto& out = ctx.data->m_bones;
    for (const JsonValue& b : bones->GetArray()) {
        BoneData bone;
        bone.name = stringOr(b, "name", "");
        if (bone.name.empty()) return ctx.fail("has a bone without a name");
        if (ctx.data->findBone(bone.name)) return ctx.fail("names bone \"" + bone.name + "\" twice");
        bone.index = static_cast<int>(out.size());
        const std::string parent = stringOr(b, "parent", "");
        if (!parent.empty()) {
            // Points into the list being built, so only the index is taken from it: the push_back
            // below may move the bones.
            const BoneData* p = ctx.data->findBone(parent);
            if (!p)
                return ctx.fail("bone \"" + bone.name + "\" names parent \"" + parent +
                                "\", which does not come before it");
            bone.parentIndex = p->index;
        }
        // Only lengths and positions take the load scale: at scale 0.5 an x of 40 becomes 20.
        // Angles, shears and scale factors stay as written.
        bone.length = ctx.number(b, "length", 0.f) * ctx.scale;
        bone.x = ctx.number(b, "x", 0.f) * ctx.scale;
        bone.y = ctx.number(b, "y", 0.f) * ctx.scale;
        bone.rotation = ctx.number(b, "rotation", 0.f);
        bone.scaleX = ctx.number(b, "scaleX", 1.f);
        bone.scaleY = ctx.number(b, "scaleY", 1.f);
        bone.shearX = ctx.number(b, "shearX", 0.f);
        bone.shearY = ctx.number(b, "shearY", 0.f);
        out.push_back(bone);
    }
}

void SkeletonJsonReader::readSlots(Context& ctx, const JsonValue& root) {
    const JsonValue* slots = member(root, "slots");
    // A skeleton without slots is valid; only "bones" is required.
    if (!slots) return;
    if (!slots->IsArray()) return ctx.fail("has \"slots\" that is not an array");
    auto& out = ctx.data->m_slots;
    for (const JsonValue& s : slots->GetArray()) {
        SlotData slot;
        slot.name = stringOr(s, "name", "");
        if (slot.name.empty()) return ctx.fail("has a slot without a name");
        if (ctx.data->findSlot(slot.name)) return ctx.fail("names slot \"" + slot.name + "\" twice");
        const std::string bone = stringOr(s, "bone", "");
        // A slot without a "bone" searches for the empty name, which no bone can have since
        // readBones refuses it, so it fails here.
        const BoneData* b = ctx.data->findBone(bone);
        if (!b)
            return ctx.fail("slot \"" + slot.name + "\" names bone \"" + bone + "\", which does not exist");
        slot.index = static_cast<int>(out.size());
        slot.boneIndex = b->index;
        // Only the name can be stored now, as no skin has been read yet; read() resolves it at the
        // end.
        slot.attachmentName = stringOr(s, "attachment", "");
        out.push_back(slot);
    }
}

void SkeletonJsonReader::readSkins(Context& ctx, const JsonValue& root) {
    const JsonValue* skins = member(root, "skins");
    if (!skins) return;
    if (skins->IsObject()) {  // version 3 up to 3.7: skin name -> slots
        // The loop condition stops at the first skin that fails, since readSkin reports through
        // the context and returns nothing.
        for (auto it = skins->MemberBegin(); it != skins->MemberEnd() && !ctx.failed(); ++it)
            readSkin(ctx, it->name.GetString(), it->value);
    } else if (skins->IsArray()) {  // 3.8 and 4: [{name, attachments}]
        for (const JsonValue& s : skins->GetArray()) {
            if (ctx.failed()) return;
            const std::string name = stringOr(s, "name", "");
            if (name.empty()) return ctx.fail("has a skin without a name");
            const JsonValue* attachments = member(s, "attachments");
            // A skin without attachments is still stored, as an empty one, so its name is not
            // lost.
            if (attachments) readSkin(ctx, name, *attachments);
            else readSkin(ctx, name, JsonValue(rapidjson::kObjectType));
        }
    } else {
        ctx.fail("has \"skins\" that is neither an object nor an array");
    }
}

void SkeletonJsonReader::readSkin(Context& ctx, const std::string& name, const JsonValue& slots) {
    if (!slots.IsObject()) return ctx.fail("skin \"" + name + "\" is not an object");
    // Built aside and moved into the data only when complete, so a skin that fails halfway is
    // never listed.
    Skin skin;
    skin.name = name;
    for (auto s = slots.MemberBegin(); s != slots.MemberEnd(); ++s) {
        const std::string slotName = s->name.GetString();
        const SlotData* slot = ctx.data->findSlot(slotName);
        if (!slot)
            return ctx.fail("skin \"" + name + "\" names slot \"" + slotName + "\", which does not exist");
        if (!s->value.IsObject())
            return ctx.fail("skin \"" + name + "\" slot \"" + slotName + "\" is not an object");
        for (auto a = s->value.MemberBegin(); a != s->value.MemberEnd(); ++a) {
            readAttachment(ctx, slot->index, a->name.GetString(), a->value, skin);
            if (ctx.failed()) return;
        }
    }
    ctx.data->m_skins.push_back(std::move(skin));
}

// Reads one attachment by its type and files it in the skin under slot index and key. Types that
// show no picture clear their region name, which also exempts them from the atlas check at the
// end.
void SkeletonJsonReader::readAttachment(Context& ctx, int slotIndex, const std::string& key,
                                        const JsonValue& obj, Skin& skin) {
    const std::string& slotName = ctx.data->m_slots[static_cast<std::size_t>(slotIndex)].name;
    if (!obj.IsObject())
        return ctx.fail("attachment \"" + key + "\" of slot \"" + slotName + "\" is not an object");
    Attachment att;
    att.name = key;
    const std::string type = stringOr(obj, "type", "region");
    const std::string name = stringOr(obj, "name", key);
    // The region falls back from "path" to "name" to the key. A key "hand" with name "hand-open"
    // and no path shows region "hand-open".
    att.regionName = stringOr(obj, "path", name);
    if (type == "region") {
        att.type = AttachmentType::Region;
        att.x = ctx.number(obj, "x", 0.f) * ctx.scale;
        att.y = ctx.number(obj, "y", 0.f) * ctx.scale;
        att.rotation = ctx.number(obj, "rotation", 0.f);
        att.scaleX = ctx.number(obj, "scaleX", 1.f);
        att.scaleY = ctx.number(obj, "scaleY", 1.f);
        att.width = ctx.number(obj, "width", 0.f) * ctx.scale;
        att.height = ctx.number(obj, "height", 0.f) * ctx.scale;
    } else if (type == "mesh" || type == "skinnedmesh" || type == "weightedmesh") {
        att.type = AttachmentType::Mesh;
        const JsonValue* uvs = member(obj, "uvs");
        // A mesh gives no vertex count of its own here; it follows from the texture coordinates,
        // two per vertex, so eight numbers mean four vertices.
        const int count = uvs && uvs->IsArray() ? static_cast<int>(uvs->Size() / 2) : 0;
        att.width = ctx.number(obj, "width", 0.f) * ctx.scale;
        att.height = ctx.number(obj, "height", 0.f) * ctx.scale;
        readVertices(ctx, obj, count, att);
    } else if (type == "linkedmesh") {
        // No vertices are copied, so the count stays 0, but the region name is kept and checked
        // against the atlas.
        att.type = AttachmentType::Mesh;  // its vertices are its parent mesh's
    } else if (type == "boundingbox") {
        att.type = AttachmentType::BoundingBox;
        const int count = ctx.integer(obj, "vertexCount", 0);
        if (count < 0) return ctx.fail("bounding box \"" + key + "\" has a negative vertex count");
        readVertices(ctx, obj, count, att);
        att.regionName.clear();
    } else if (type == "path" || type == "point" || type == "clipping") {
        att.type = AttachmentType::Other;  // nothing to draw or query here
        att.regionName.clear();
    } else {
        ctx.note("skips attachment \"" + key + "\" of unknown type \"" + type + "\"");
        // Not stored, so a slot or key that names it finds nothing, just as for an absent
        // attachment.
        return;
    }
    if (ctx.failed()) return;
    // The set's insert reports whether the name is new, so a region missing from the atlas is
    // logged once per file however many attachments show it. The attachment is stored all the
    // same.
    if (!att.regionName.empty() && !ctx.regions.count(att.regionName) &&
        ctx.missingRegionsLogged.insert(att.regionName).second)
        ctx.note("attachment \"" + key + "\" of slot \"" + slotName + "\" shows region \"" + att.regionName +
                 "\", which \"" + ctx.atlasFile + "\" does not have");
    skin.attachments[{slotIndex, key}] = std::move(att);
}

// Reads the "vertices" array in either of its two forms and checks it fully, so that boundingBoxOf
// can walk the result without range checks. The caller supplies the vertex count, which decides
// the form.
void SkeletonJsonReader::readVertices(Context& ctx, const JsonValue& obj, int vertexCount,
                                      Attachment& att) {
    const JsonValue* v = member(obj, "vertices");
    const std::string what = "attachment \"" + att.name + "\"";
    if (!v) {
        if (vertexCount > 0) ctx.fail(what + " has no vertices");
        return;
    }
    if (!v->IsArray()) return ctx.fail(what + " has vertices that are not an array");
    // Counts and bone indexes arrive in the same array as coordinates, so they are read as floats
    // too and turned back into integers below.
    std::vector<float> values;
    values.reserve(v->Size());
    for (const JsonValue& n : v->GetArray()) {
        if (!n.IsNumber()) return ctx.fail(what + " has a vertex value that is not a number");
        const float f = static_cast<float>(n.GetDouble());
        if (!std::isfinite(f)) return ctx.fail(what + " has a vertex value out of range");
        values.push_back(f);
    }
    att.vertexCount = vertexCount;
    // Exactly two numbers per vertex means plain x, y pairs: four vertices with eight numbers are
    // unweighted, while with one bone apiece they would take twenty.
    if (values.size() == static_cast<std::size_t>(vertexCount) * 2) {
        for (float& f : values) f *= ctx.scale;
        att.vertices = std::move(values);
        return;
    }
    // Weighted: per vertex a bone count, then (bone index, x, y, weight) for each bone.
    const int boneCount = static_cast<int>(ctx.data->m_bones.size());
    // Cursor into the mixed array. For one vertex at scale 1, {2, 0, 10, 0, 0.5, 3, 4, 0, 0.5}
    // gives vertexBones {2, 0, 3} and vertices {10, 0, 0.5, 4, 0, 0.5}.
    std::size_t i = 0;
    for (int vertex = 0; vertex < vertexCount; ++vertex) {
        if (i >= values.size()) return ctx.fail(what + " has fewer vertices than it counts");
        const float countValue = values[i++];
        // Ranges are checked before the casts: a float beyond int range has no int value.
        if (!(countValue >= 0.f && countValue <= static_cast<float>(values.size())))
            return ctx.fail(what + " has malformed weighted vertices");
        const int n = static_cast<int>(countValue);
        // Four values per bone must still be there, so the inner loop can read on without checking
        // the end.
        const bool fits = n >= 0 && i + 4 * static_cast<std::size_t>(n) <= values.size();
        // A count such as 1.5 differs from its integer cast and is refused, as is a fractional
        // bone index further down.
        if (countValue != static_cast<float>(n) || !fits)
            return ctx.fail(what + " has malformed weighted vertices");
        att.vertexBones.push_back(n);
        for (int k = 0; k < n; ++k) {
            const float boneValue = values[i++];
            if (!(boneValue >= 0.f && boneValue < static_cast<float>(boneCount)))
                return ctx.fail(what + " weights a bone that does not exist");
            const int bone = static_cast<int>(boneValue);
            if (boneValue != static_cast<float>(bone) || bone < 0 || bone >= boneCount)
                return ctx.fail(what + " weights a bone that does not exist");
            att.vertexBones.push_back(bone);
            // x and y are lengths and take the scale; the weight after them is a share and must
            // not. The three reads advance the cursor, so their order is the file's order.
            att.vertices.push_back(values[i++] * ctx.scale);
            att.vertices.push_back(values[i++] * ctx.scale);
            att.vertices.push_back(values[i++]);
        }
    }
    // Left-over values mean the count and the array disagree, so the vertices read so far cannot
    // be relied on.
    if (i != values.size()) ctx.fail(what + " has more vertex values than it counts");
}

void SkeletonJsonReader::readEvents(Context& ctx, const JsonValue& root) {
    const JsonValue* events = member(root, "events");
    if (!events) return;
    if (!events->IsObject()) return ctx.fail("has \"events\" that is not an object");
    for (auto it = events->MemberBegin(); it != events->MemberEnd(); ++it) {
        EventData e;
        e.name = it->name.GetString();
        // The defaults that event keys fall back to. An event whose value is not an object simply
        // gets 0, 0 and an empty string.
        e.intValue = ctx.integer(it->value, "int", 0);
        e.floatValue = ctx.number(it->value, "float", 0.f);
        e.stringValue = stringOr(it->value, "string", "");
        ctx.data->m_events.push_back(std::move(e));
    }
}

void SkeletonJsonReader::readAnimations(Context& ctx, const JsonValue& root) {
    const JsonValue* animations = member(root, "animations");
    if (!animations) return;
    if (!animations->IsObject()) return ctx.fail("has \"animations\" that is not an object");
    for (auto it = animations->MemberBegin(); it != animations->MemberEnd(); ++it) {
        auto anim = std::make_unique<Animation>(it->name.GetString());
        const JsonValue& obj = it->value;
        if (!obj.IsObject()) return ctx.fail("animation \"" + anim->m_name + "\" is not an object");
        // The loop length counts every timeline, also those this runtime does not play.
        float latest = 0.f;
        scanLatestTime(obj, 0, &latest);
        // A latest key at 5e-7 s gives a duration of 0, one at 0.5 s gives 0.5.
        anim->m_duration = latest < kMinDurationSeconds ? 0.f : latest;
        if (const JsonValue* bones = member(obj, "bones")) readBoneTimelines(ctx, *bones, *anim);
        if (const JsonValue* slots = member(obj, "slots")) readSlotTimelines(ctx, *slots, *anim);
        if (const JsonValue* events = member(obj, "events")) readEventKeys(ctx, *events, *anim);
        // The timeline readers report range faults only through the context, so it is checked once
        // here, before the animation is stored.
        if (ctx.failed()) return;
        if (ctx.data->findAnimation(anim->m_name))
            return ctx.fail("names animation \"" + anim->m_name + "\" twice");
        ctx.data->m_animations.push_back(std::move(anim));
    }
}

// Turns a bone's JSON keys into sorted timelines, one per channel present. Unknown bones, channels
// that are not arrays and keys that are not objects are skipped; only a number out of range fails
// the file.
void SkeletonJsonReader::readBoneTimelines(Context& ctx, const JsonValue& bones, Animation& anim) {
    if (!bones.IsObject()) return;
    const bool version4 = ctx.data->m_formatVersion >= 4;
    for (auto b = bones.MemberBegin(); b != bones.MemberEnd(); ++b) {
        const std::string boneName = b->name.GetString();
        const BoneData* bone = ctx.data->findBone(boneName);
        if (!bone) {
            ctx.note("animation \"" + anim.m_name + "\" keys bone \"" + boneName +
                     "\", which the skeleton does not have");
            continue;
        }
        for (const TimelineKind& kind : kBoneTimelines) {
            const JsonValue* keys = member(b->value, kind.key);
            if (!keys || !keys->IsArray()) continue;
            BoneTimeline timeline;
            timeline.boneIndex = bone->index;
            timeline.channel = kind.channel;
            timeline.shortestRotation = !version4;
            const int values = timeline.valueCount();
            // Fills in for a value the key leaves out, such as a translate key with an x but no y.
            const float neutral = BoneTimeline::neutralValue(kind.channel);
            std::vector<RawKey> raw;
            for (const JsonValue& k : keys->GetArray()) {
                if (!k.IsObject()) continue;
                RawKey r;
                r.key.time = ctx.time(k);
                if (values == 2) {
                    r.key.value[0] = ctx.number(k, "x", neutral);
                    r.key.value[1] = ctx.number(k, "y", neutral);
                } else if (kind.channel == BoneChannel::Rotate) {
                    // "angle" in version 3, "value" in version 4.
                    r.key.value[0] = ctx.number(k, "value", ctx.number(k, "angle", 0.f));
                } else {
                    r.key.value[0] = ctx.number(k, "value", neutral);
                }
                // Two-value channels get a separate curve for x and for y, even when the file
                // gives one set of numbers for both.
                for (int v = 0; v < values; ++v) readCurve(k, v, version4, r);
                raw.push_back(r);
            }
            // A timeline without keys is not stored, so whoever samples one finds at least one key
            // in it.
            if (raw.empty()) continue;
            // Stable, so keys at the same time keep the order of the file.
            std::stable_sort(raw.begin(), raw.end(),
                             [](const RawKey& x, const RawKey& y) { return x.key.time < y.key.time; });
            // Must come after the sort, which settles what the next key is, and before the
            // scaling, while keys and control points share the file's units. The resulting curves
            // are fractions, so scaling the values afterwards does not bend them.
            normaliseAbsoluteCurves(raw, values);
            for (RawKey& r : raw) {
                if (isTranslate(kind.channel)) {
                    // A translate key of 20 at scale 0.5 becomes 10, in step with the scaled setup
                    // position it is added to.
                    r.key.value[0] *= ctx.scale;
                    r.key.value[1] *= ctx.scale;
                }
                timeline.keys.push_back(r.key);
            }
            anim.m_boneTimelines.push_back(std::move(timeline));
        }
    }
}

void SkeletonJsonReader::readSlotTimelines(Context& ctx, const JsonValue& slots, Animation& anim) {
    if (!slots.IsObject()) return;
    for (auto s = slots.MemberBegin(); s != slots.MemberEnd(); ++s) {
        const std::string slotName = s->name.GetString();
        const SlotData* slot = ctx.data->findSlot(slotName);
        if (!slot) {
            ctx.note("animation \"" + anim.m_name + "\" keys slot \"" + slotName +
                     "\", which the skeleton does not have");
            continue;
        }
        // Only attachment changes are played; other slot timelines count towards the duration and
        // nothing more.
        const JsonValue* keys = member(s->value, "attachment");
        if (!keys || !keys->IsArray() || keys->Empty()) continue;
        SlotTimeline timeline;
        timeline.slotIndex = slot->index;
        for (const JsonValue& k : keys->GetArray()) {
            if (!k.IsObject()) continue;
            AttachmentKey key;
            key.time = ctx.time(k);
            key.name = stringOr(k, "name", "");  // null: nothing shown
            // Skins are read before animations.
            if (!key.name.empty()) key.attachment = ctx.data->findAttachment(slot->index, key.name);
            // A key with no name is kept: it hides the slot, whereas having no key yet lets
            // Skeleton::apply show the setup attachment.
            timeline.keys.push_back(std::move(key));
        }
        if (timeline.keys.empty()) continue;
        // Sorted for lookup by time; of two keys at the same time the later one in the file stays
        // behind the other.
        std::stable_sort(timeline.keys.begin(), timeline.keys.end(),
                         [](const AttachmentKey& a, const AttachmentKey& b) { return a.time < b.time; });
        anim.m_slotTimelines.push_back(std::move(timeline));
    }
}

void SkeletonJsonReader::readEventKeys(Context& ctx, const JsonValue& keys, Animation& anim) {
    if (!keys.IsArray()) return;
    for (const JsonValue& k : keys.GetArray()) {
        if (!k.IsObject()) continue;
        const std::string name = stringOr(k, "name", "");
        const EventData* event = ctx.data->findEvent(name);
        // A key for an undefined event is dropped after a log line, since it would have no index
        // and no defaults.
        if (!event) {
            ctx.note("animation \"" + anim.m_name + "\" keys event \"" + name +
                     "\", which the skeleton does not define");
            continue;
        }
        EventKey key;
        key.time = ctx.time(k);
        // The position in the event list, found by pointer distance. This holds because findEvent
        // returns a pointer into that same list.
        key.eventIndex = static_cast<int>(event - ctx.data->m_events.data());
        // The key's own values take precedence, and the event's defaults fill what it leaves out.
        // An event with int 5 and a key that sets only "float" still gives 5.
        key.intValue = ctx.integer(k, "int", event->intValue);
        key.floatValue = ctx.number(k, "float", event->floatValue);
        key.stringValue = stringOr(k, "string", event->stringValue);
        anim.m_eventKeys.push_back(std::move(key));
    }
    // Stable, so events at the same moment keep the order in which the file lists them.
    std::stable_sort(anim.m_eventKeys.begin(), anim.m_eventKeys.end(),
                     [](const EventKey& a, const EventKey& b) { return a.time < b.time; });
}

}  // namespace engine::skel
