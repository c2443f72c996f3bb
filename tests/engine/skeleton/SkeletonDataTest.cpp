/*
 * Checks that skeleton files of several export forms load into the same data, and that broken ones
 * are refused. Most tests get their data through SkeletonDataCache, either from the prepared
 * forms() or from JSON and atlas text written into a FileSandbox, then look up its parts and
 * sample timelines at chosen times. A broken structure gives null and no cache entry, while a bad
 * reference inside an animation or a region is logged and skipped. The cache keeps no data alive
 * by itself, so a test that compares shared data holds it in a RefPtr. The last test reads atlas
 * text directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "SkeletonFixture.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/AtlasReader.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "support/FileSandbox.h"

using namespace engine;
using namespace engine::skel;
using skeletontest::Form;
using skeletontest::forms;
using skeletontest::SkeletonFixture;
using testsupport::FileSandbox;

namespace {

// The result is a plain pointer that the cache does not keep alive; hold it in a RefPtr if it has
// to outlast a frame step.
SkeletonData* load(const Form& form, float scale = 1.f) {
    return SkeletonDataCache::getInstance()->getSkeletonData(form.json, form.atlas, scale);
}

// Finds the bone by name, then returns the first timeline with that bone's index. The result is
// null for an unknown bone and for a bone the animation does not key. For a bone with several
// timelines the first one wins, so use it where the bone has a single timeline or the first is the
// one wanted.
const BoneTimeline* timeline(const Animation& a, const std::string& bone, const SkeletonData& d) {
    const BoneData* b = d.findBone(bone);
    for (const BoneTimeline& t : a.getBoneTimelines())
        if (b && t.boneIndex == b->index) return &t;
    return nullptr;
}

// sample() may write two values, as it does for a translation's x and y, so the buffer has room
// for both. Only the first is returned: the angle of a rotation, or the x of a translation.
float sampleAt(const BoneTimeline& t, float time) {
    float v[2];
    t.sample(time, v);
    return v[0];
}

// The smallest atlas the tests need: one page with the single region "body". Skeletons that show
// no region can use it as it is.
const char* kAtlas = "page.png\nsize: 8,8\nbody\n  xy: 0, 0\n";

class SkeletonDataTest : public SkeletonFixture {};

}  // namespace

TEST_F(SkeletonDataTest, EveryExportFormReadsAlike) {
    for (const Form& form : forms()) {
        SCOPED_TRACE(form.name);
        SkeletonData* data = load(form);
        ASSERT_NE(data, nullptr);
        // The expected version comes from the first character of the form's name, so a new form
        // must have a name that starts with its major version.
        EXPECT_EQ(data->getFormatVersion(), form.name[0] == '4' ? 4 : 3);

        ASSERT_EQ(data->getBones().size(), 2u);
        const BoneData* arm = data->findBone("arm");
        ASSERT_NE(arm, nullptr);
        EXPECT_EQ(arm->parentIndex, data->findBone("root")->index);
        EXPECT_FLOAT_EQ(arm->x, 10.f);
        EXPECT_FLOAT_EQ(arm->y, 20.f);
        EXPECT_FLOAT_EQ(arm->rotation, 90.f);
        EXPECT_FLOAT_EQ(arm->length, 30.f);
        EXPECT_FLOAT_EQ(arm->scaleX, 1.f);

        ASSERT_EQ(data->getSlots().size(), 5u);
        // A slot that starts with nothing shown has an empty attachment name.
        EXPECT_EQ(data->findSlot("red")->attachmentName, "");
        const Attachment* green = data->findAttachment(data->findSlot("green")->index, "green");
        ASSERT_NE(green, nullptr);
        EXPECT_EQ(green->type, AttachmentType::BoundingBox);
        EXPECT_EQ(green->vertices, (std::vector<float>{-20, 0, 30, 0, 30, 40, -20, 40}));
        const Attachment* collide = data->findAttachment(data->findSlot("collide")->index, "collide");
        ASSERT_NE(collide, nullptr);
        // For each vertex this lists the bone count and then the bone indices: the first vertex
        // hangs on 1 bone, index 0, and the second on 2 bones, indices 0 and 1.
        EXPECT_EQ(collide->vertexBones, (std::vector<int>{1, 0, 2, 0, 1}));
        const Attachment* body = data->findAttachment(data->findSlot("body")->index, "body");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->type, AttachmentType::Region);
        EXPECT_EQ(body->regionName, "body");
        EXPECT_FLOAT_EQ(body->height, 60.f);

        const EventData* step = data->findEvent("step");
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->intValue, 3);
        EXPECT_FLOAT_EQ(step->floatValue, 0.5f);
        EXPECT_EQ(step->stringValue, "dust");

        const Animation* walk = data->findAnimation("walk");
        ASSERT_NE(walk, nullptr);
        EXPECT_FLOAT_EQ(walk->getDuration(), 1.f);
        EXPECT_FLOAT_EQ(data->findAnimation("attack")->getDuration(), 0.4f);
        // Keys override the event's defaults; what they leave out stays the default.
        ASSERT_EQ(walk->getEventKeys().size(), 2u);
        // The first key replaces the default 3 with 7 but gives no string, so "dust" remains; the
        // second key brings its own string.
        EXPECT_EQ(walk->getEventKeys()[0].intValue, 7);
        EXPECT_EQ(walk->getEventKeys()[0].stringValue, "dust");
        EXPECT_EQ(walk->getEventKeys()[1].stringValue, "bang");
        EXPECT_FLOAT_EQ(walk->getEventKeys()[1].time, 0.5f);

        const BoneTimeline* armWalk = timeline(*walk, "arm", *data);
        ASSERT_NE(armWalk, nullptr);
        // The arm turns to 90 degrees at 0.5 s and back again, so both quarter points lie halfway,
        // at 45.
        EXPECT_FLOAT_EQ(sampleAt(*armWalk, 0.25f), 45.f);
        EXPECT_FLOAT_EQ(sampleAt(*armWalk, 0.75f), 45.f);
        const BoneTimeline* rootWalk = timeline(*walk, "root", *data);
        ASSERT_NE(rootWalk, nullptr);
        EXPECT_FLOAT_EQ(sampleAt(*rootWalk, 0.5f), 10.f);
    }
}

TEST_F(SkeletonDataTest, BezierCurvesEaseAlikeInEveryForm) {
    // One value per form, compared after the loop; the array has to grow if forms() gets a fourth
    // entry.
    float quarter[3];
    for (std::size_t i = 0; i < forms().size(); ++i) {
        SCOPED_TRACE(forms()[i].name);
        SkeletonData* data = load(forms()[i]);
        ASSERT_NE(data, nullptr);
        const BoneTimeline* ease = timeline(*data->findAnimation("ease"), "arm", *data);
        ASSERT_NE(ease, nullptr);
        // (0.25, 0) and (0.75, 1): symmetric, slow at both ends.
        EXPECT_NEAR(sampleAt(*ease, 0.5f), 50.f, 0.01f);
        quarter[i] = sampleAt(*ease, 0.25f);
        EXPECT_LT(quarter[i], 20.f);
        // The curve is symmetric about its middle, so what is missing to 100 at three quarters
        // equals what is reached at one quarter.
        EXPECT_NEAR(sampleAt(*ease, 0.75f), 100.f - quarter[i], 0.01f);
        EXPECT_FLOAT_EQ(sampleAt(*ease, 1.f), 100.f);
        // Stepped: the first value until the next key.
        const BoneTimeline* attack = timeline(*data->findAnimation("attack"), "arm", *data);
        // A stepped key holds its value right up to the next key, and the new value applies from
        // exactly that key's time on.
        EXPECT_FLOAT_EQ(sampleAt(*attack, 0.199f), 0.f);
        EXPECT_FLOAT_EQ(sampleAt(*attack, 0.2f), 45.f);
    }
    // The loop compares each form only with itself; this shows that the three also agree with one
    // another.
    EXPECT_NEAR(quarter[0], quarter[1], 0.01f);
    EXPECT_NEAR(quarter[0], quarter[2], 0.01f);
}

TEST_F(SkeletonDataTest, RotationKeysTakeTheShorterWayInVersion3Only) {
    FileSandbox sandbox;
    // Each key carries its number under both "angle" and "value", so the same text serves both
    // file versions.
    const char* keys = R"("animations": {"turn": {"bones": {"b": {"rotate": [
        {"time": 0, "angle": -170, "value": -170}, {"time": 1, "angle": 170, "value": 170}]}}}})";
    sandbox.addResource("r.atlas", kAtlas);
    sandbox.addResource("v3.json", std::string(R"({"skeleton": {"spine": "3.6.53"}, "bones": [{"name": "b"}], )") + keys + "}");
    sandbox.addResource("v4.json", std::string(R"({"skeleton": {"spine": "4.0.64"}, "bones": [{"name": "b"}], )") + keys + "}");
    SkeletonData* v3 = SkeletonDataCache::getInstance()->getSkeletonData("v3.json", "r.atlas", 1.f);
    SkeletonData* v4 = SkeletonDataCache::getInstance()->getSkeletonData("v4.json", "r.atlas", 1.f);
    ASSERT_TRUE(v3 && v4);
    // From -170 to 170 the shorter way is -20 degrees, so version 3 passes -175 at a quarter and
    // reaches 180 or -180 at half, which are the same direction; hence the fabs(). Version 4 takes
    // the numbers as they are, 340 degrees upwards, and is at 0 halfway.
    EXPECT_NEAR(std::fabs(sampleAt(v3->findAnimation("turn")->getBoneTimelines()[0], 0.5f)), 180.f, 1e-3f);
    EXPECT_NEAR(sampleAt(v3->findAnimation("turn")->getBoneTimelines()[0], 0.25f), -175.f, 1e-3f);
    EXPECT_NEAR(sampleAt(v4->findAnimation("turn")->getBoneTimelines()[0], 0.5f), 0.f, 1e-3f);
}

TEST_F(SkeletonDataTest, Version4CurvesApplyToEachValueOnItsOwn) {
    FileSandbox sandbox;
    sandbox.addResource("r.atlas", kAtlas);
    // x eases in and out; y's control points lie on its straight line.
    sandbox.addResource("c.json", R"({"skeleton": {"spine": "4.2.11"}, "bones": [{"name": "b"}],
        "animations": {"move": {"bones": {"b": {"translate": [
            {"curve": [0.25, 0, 0.75, 10, 0.3333333, 6.6666667, 0.6666667, 13.333333]},
            {"time": 1, "x": 10, "y": 20}]}}}}})");
    SkeletonData* data = SkeletonDataCache::getInstance()->getSkeletonData("c.json", "r.atlas", 1.f);
    ASSERT_NE(data, nullptr);
    float v[2];
    // The curve array has four numbers for x and then four for y, each a pair of time and value
    // points. At 0.25 a straight line would give x = 2.5, and easing keeps it below 2; y runs
    // straight to 20 and so is at 5. Sharing x's curve with y would fail the second check.
    data->findAnimation("move")->getBoneTimelines()[0].sample(0.25f, v);
    EXPECT_LT(v[0], 2.f);
    EXPECT_NEAR(v[1], 5.f, 1e-3f);
}

// Scaling applies to what is measured in length: bone positions, bone lengths, vertices and
// translation keys. Angles, scale factors and weights have to stay as they are, or the pose itself
// would change.
TEST_F(SkeletonDataTest, ScaleMultipliesLengthsAndPositionsOnly) {
    SkeletonData* data = load(forms()[2], 2.f);
    ASSERT_NE(data, nullptr);
    const BoneData* arm = data->findBone("arm");
    EXPECT_FLOAT_EQ(arm->x, 20.f);
    EXPECT_FLOAT_EQ(arm->length, 60.f);
    EXPECT_FLOAT_EQ(arm->rotation, 90.f);
    EXPECT_FLOAT_EQ(arm->scaleX, 1.f);
    const Attachment* green = data->findAttachment(data->findSlot("green")->index, "green");
    EXPECT_EQ(green->vertices, (std::vector<float>{-40, 0, 60, 0, 60, 80, -40, 80}));
    const Attachment* collide = data->findAttachment(data->findSlot("collide")->index, "collide");
    // Weighted vertices are stored as x, y, weight for each bone, so index 2 is a weight and index
    // 0 an x.
    EXPECT_FLOAT_EQ(collide->vertices[2], 1.f) << "weights stay";
    EXPECT_FLOAT_EQ(collide->vertices[0], 10.f);
    const Animation* walk = data->findAnimation("walk");
    // The unscaled key moves the root to 20 at 1 s, which doubles to 40.
    EXPECT_FLOAT_EQ(sampleAt(*timeline(*walk, "root", *data), 1.f), 40.f) << "translation keys scale";
    EXPECT_FLOAT_EQ(sampleAt(*timeline(*walk, "arm", *data), 0.5f), 90.f) << "rotation keys do not";
}

TEST_F(SkeletonDataTest, DataIsSharedPerFileAndScaleWhileInUse) {
    SkeletonDataCache* cache = SkeletonDataCache::getInstance();
    // Counting from the size found here keeps the test independent of data that is already in the
    // cache.
    const std::size_t before = cache->size();
    RefPtr<SkeletonData> whole(load(forms()[0]));
    ASSERT_TRUE(whole);
    EXPECT_EQ(load(forms()[0]), whole.get());
    // The scale is part of the key, so the same files at half size are a second entry with data of
    // its own.
    RefPtr<SkeletonData> half(load(forms()[0], 0.5f));
    EXPECT_NE(half.get(), whole.get());
    EXPECT_EQ(cache->size(), before + 2);

    // The cache keeps nothing alive: once the last holder lets go, the data goes.
    whole.reset();
    half.reset();
    // The frame step lets go of references still waiting in the frame's pool; checking the size
    // before it could find the data still alive.
    stepFrames(1);
    EXPECT_EQ(cache->size(), before);
}

TEST_F(SkeletonDataTest, MissingOrMalformedFilesGiveNullAndALogLine) {
    struct Case {
        const char* name;
        const char* json;   // null: no file
        const char* atlas;  // null: no file
        float scale;
        const char* logged;
    };
    // The cases keep only the c_str() of this string, so it must outlive them. The outermost value
    // is an array, which is why the expected message is that it is not an object.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The less obvious cases: 1e39 fits a double but is above the largest float, about 3.4e38. In
    // the list cut short, the first vertex is complete with 1, 0, 5, 5, 1, while the second
    // announces 2 bones and ends after one bone index. The weight on no bone names index 4 in a
    // skeleton whose only bone has index 0.
    const Case cases[] = {
        {"no skeleton file", nullptr, kAtlas, 1.f, "skeleton file \"bad.json\" not found"},
        {"no atlas file", R"({"bones": [{"name": "r"}]})", nullptr, 1.f, "atlas file \"bad.atlas\" not found"},
        {"empty", "", kAtlas, 1.f, "is not valid JSON"},
        {"truncated", R"({"bones": [{"name": "r")", kAtlas, 1.f, "is not valid JSON"},
        {"not an object", "[1, 2]", kAtlas, 1.f, "is not a JSON object"},
        {"nested deeply", deep.c_str(), kAtlas, 1.f, "is not a JSON object"},
        {"no bones", R"({"bones": []})", kAtlas, 1.f, "has no \"bones\" array"},
        {"bones not an array", R"({"bones": {"name": "r"}})", kAtlas, 1.f, "has no \"bones\" array"},
        {"bone without name", R"({"bones": [{"x": 1}]})", kAtlas, 1.f, "bone without a name"},
        {"bone twice", R"({"bones": [{"name": "r"}, {"name": "r"}]})", kAtlas, 1.f, "names bone \"r\" twice"},
        {"parent after child", R"({"bones": [{"name": "c", "parent": "p"}, {"name": "p"}]})", kAtlas, 1.f,
         "names parent \"p\", which does not come before it"},
        {"number beyond float", R"({"bones": [{"name": "r", "x": 1e39}]})", kAtlas, 1.f, "out of range under \"x\""},
        {"slot on no bone", R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "q"}]})", kAtlas, 1.f,
         "slot \"s\" names bone \"q\""},
        {"skin of no slot", R"({"bones": [{"name": "r"}], "skins": {"default": {"s": {}}}})", kAtlas, 1.f,
         "names slot \"s\", which does not exist"},
        {"weighted vertices cut short",
         R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r"}], "skins": {"default": {"s": {"b":
            {"type": "boundingbox", "vertexCount": 2, "vertices": [1, 0, 5, 5, 1, 2, 0]}}}}})",
         kAtlas, 1.f, "malformed weighted vertices"},
        {"weight on no bone",
         R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r"}], "skins": {"default": {"s": {"b":
            {"type": "boundingbox", "vertexCount": 1, "vertices": [1, 4, 5, 5, 1]}}}}})",
         kAtlas, 1.f, "weights a bone that does not exist"},
        {"negative vertex count",
         R"({"bones": [{"name": "r"}], "slots": [{"name": "s", "bone": "r"}], "skins": {"default": {"s": {"b":
            {"type": "boundingbox", "vertexCount": -3, "vertices": []}}}}})",
         kAtlas, 1.f, "negative vertex count"},
        {"empty atlas", R"({"bones": [{"name": "r"}]})", "", 1.f, "atlas \"bad.atlas\" has no page"},
        {"atlas that is JSON", R"({"bones": [{"name": "r"}]})", "{\"a\": 1}", 1.f, "property before its first page"},
        {"zero scale", R"({"bones": [{"name": "r"}]})", kAtlas, 0.f, "the scale must be a positive number"},
        {"negative scale", R"({"bones": [{"name": "r"}]})", kAtlas, -1.f, "the scale must be a positive number"},
        {"NaN scale", R"({"bones": [{"name": "r"}]})", kAtlas, std::numeric_limits<float>::quiet_NaN(),
         "the scale must be a positive number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh sandbox for each case keeps the files of one case from being found by the next,
        // which matters for the cases that expect a file to be missing.
        FileSandbox sandbox;
        // Null leaves the file out, while an empty string still writes an empty file; the two must
        // give different messages.
        if (c.json) sandbox.addResource("bad.json", c.json);
        if (c.atlas) sandbox.addResource("bad.atlas", c.atlas);
        const std::size_t before = SkeletonDataCache::getInstance()->size();
        LogCapture capture;
        EXPECT_EQ(SkeletonDataCache::getInstance()->getSkeletonData("bad.json", "bad.atlas", c.scale), nullptr);
        // On failure this prints the first line that was logged instead, or says that there was
        // none.
        EXPECT_TRUE(capture.contains(c.logged)) << (capture.lines().empty() ? "(no line)" : capture.lines()[0].text);
        // A refused load must not leave an entry behind, or a later request might be answered from
        // it.
        EXPECT_EQ(SkeletonDataCache::getInstance()->size(), before);
    }
}

TEST_F(SkeletonDataTest, FaultsInsideAnimationsAndRegionsAreLoggedAndSkipped) {
    FileSandbox sandbox;
    sandbox.addResource("odd.atlas", kAtlas);
    sandbox.addResource("odd.json", R"({
        "bones": [{"name": "r"}],
        "slots": [{"name": "s", "bone": "r", "attachment": "gone"}],
        "skins": {"default": {"s": {"pic": {"path": "nowhere"}, "glow": {"type": "sparkle"}}}},
        "events": {"e": {}},
        "animations": {"a": {
            "bones": {"r": {"rotate": [{"time": 0.5, "angle": 10}]}, "ghost": {"rotate": [{"time": 2, "angle": 1}]}},
            "slots": {"phantom": {"attachment": [{"time": 0, "name": "x"}]}},
            "events": [{"time": 0.1, "name": "e"}, {"time": 0.2, "name": "unheard"}],
            "drawOrder": [{"time": 3}]
        }}})");
    // The capture has to exist before the load, because the faults are logged while the files are
    // read.
    LogCapture capture;
    SkeletonData* data = SkeletonDataCache::getInstance()->getSkeletonData("odd.json", "odd.atlas", 1.f);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(capture.contains("keys bone \"ghost\", which the skeleton does not have"));
    EXPECT_TRUE(capture.contains("keys slot \"phantom\""));
    EXPECT_TRUE(capture.contains("keys event \"unheard\""));
    EXPECT_TRUE(capture.contains("shows region \"nowhere\", which \"odd.atlas\" does not have"));
    EXPECT_TRUE(capture.contains("unknown type \"sparkle\""));
    EXPECT_TRUE(capture.contains("starts with attachment \"gone\""));
    const Animation* a = data->findAnimation("a");
    ASSERT_NE(a, nullptr);
    // The timeline of "r" remains, and the one of "ghost" is dropped because it has no bone to
    // move.
    EXPECT_EQ(a->getBoneTimelines().size(), 1u);
    EXPECT_EQ(a->getSlotTimelines().size(), 0u);
    EXPECT_EQ(a->getEventKeys().size(), 1u);
    // Timelines that are not played still count for the loop's length.
    EXPECT_FLOAT_EQ(a->getDuration(), 3.f);
}

// The two texts differ in line ends, indentation and property names, but a blank line separates
// the pages in both. The name of a page must not end up among the regions, although it stands on a
// line of its own just as a region's name does.
TEST(AtlasReader, KeepsRegionNamesOfEveryPageInBothForms) {
    const char* older = "\npage1.png\nsize: 64,64\nformat: RGBA8888\nhead\n  rotate: false\n  xy: 2, 2\n"
                        "  index: -1\narm\n  xy: 4, 4\n\npage2.png\nsize: 8,8\nleg\n  xy: 0, 0\n";
    const char* newer = "page1.png\r\n\tsize: 64, 64\r\n\tpma: true\r\nhead\r\n\tbounds: 2, 2, 8, 8\r\narm\r\n"
                        "\tbounds: 4, 4, 2, 2\r\n\r\npage2.png\r\nleg\r\n\tbounds: 0, 0, 1, 1\r\n";
    for (const char* text : {older, newer}) {
        // The set is new for each text, so names found in the first cannot hide ones missed in the
        // second.
        std::set<std::string> regions;
        std::string error;
        ASSERT_TRUE(AtlasReader::readRegionNames(text, &regions, &error)) << error;
        EXPECT_EQ(regions, (std::set<std::string>{"head", "arm", "leg"}));
    }
}
