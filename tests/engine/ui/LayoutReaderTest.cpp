/*
 * Builds node trees and timelines from layout files and checks them against the values expected
 * from each file. createNode gives the tree and createTimeline a separate action, which does
 * nothing until it is run on a node and told to play. The first tests cover a full screen, layouts
 * nested in it and timelines running on them. The later ones feed in absent, malformed, looping,
 * very deep and badly typed content, where the reader should return null or fall back to defaults
 * and say so in the log. Most checks find their nodes by path, so the names in the files matter as
 * much as the values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ChildLookup.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"
#include "engine/ui/TimelineAction.h"
#include "UiFixture.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

class LayoutReaderTest : public testsupport::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The frames are registered before a layout is read, because a picture can name a sprite
        // frame instead of a file, as Image_1 in screen.csb does.
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("pics/sheet.plist");
    }

    // Counts the engine-log lines that contain `fragment`.
    static int linesWith(const LogCapture& logs, const std::string& fragment) {
        int n = 0;
        // Adds the comparison as 0 or 1, so a line that holds the fragment twice still counts
        // once.
        for (const std::string& line : logs.engineTexts()) n += line.find(fragment) != std::string::npos;
        return n;
    }
};

TEST_F(LayoutReaderTest, ScreenLoadsEveryKindWithItsProperties) {
    LogCapture logs;
    Node* root = LayoutReader::createNode("screen.csb");
    ASSERT_NE(root, nullptr);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(logs.engineTexts().empty()) << logs.engineTexts().front();
    EXPECT_NE(dynamic_cast<Layer*>(root), nullptr);
    EXPECT_EQ(root->getName(), "screen");

    auto* panel = findChildAs<Layout>(root, "Panel_1");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getPosition(), Vec2(100, 50));
    EXPECT_EQ(panel->getContentSize(), Size(400, 300));
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0, 0)) << "panels keep their own bottom-left anchor";
    EXPECT_EQ(panel->getLocalZOrder(), 2);
    EXPECT_EQ(panel->getBackGroundColorType(), Layout::BackGroundColorType::SOLID);
    EXPECT_EQ(panel->getBackGroundColor(), Color3B(0, 0, 0));
    EXPECT_EQ(panel->getBackGroundColorOpacity(), 200);
    EXPECT_TRUE(panel->isClippingEnabled());

    auto* button = findChildAs<Button>(root, "Panel_1/Button_1");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), Size(80, 40)) << "the normal picture's size";
    EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(button->getNormalPicture().name, "pics/btn.png");
    EXPECT_EQ(button->getPressedPicture().name, "pics/btn_on.png");
    EXPECT_TRUE(button->getDisabledPicture().empty());
    EXPECT_NE(button->getShownSprite(), nullptr);
    EXPECT_EQ(button->getTitleText(), "Start");
    EXPECT_FLOAT_EQ(button->getTitleFontSize(), 24.f);
    EXPECT_EQ(button->getTitleColor(), Color3B(255, 255, 0));
    EXPECT_TRUE(button->isTouchEnabled());

    auto* image = findChildAs<ImageView>(root, "Panel_1/Image_1");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getPicture().source, PictureSource::Frame);
    EXPECT_EQ(image->getContentSize(), Size(32, 24)) << "the frame's size";

    auto* text = findChildAs<Text>(root, "Panel_1/Text_1");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Hello");
    EXPECT_FLOAT_EQ(text->getFontSize(), 18.f);
    EXPECT_EQ(text->getTextColor(), Color4B(10, 20, 30, 128));
    EXPECT_EQ(text->getAnchorPoint(), Vec2(0, 1));

    auto* atlas = findChildAs<TextAtlas>(root, "Panel_1/AtlasLabel_1");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->getString(), "123");
    // Three characters share the width of 42, which makes 14 for each.
    EXPECT_EQ(atlas->getContentSize(), Size(42, 20));
    EXPECT_NE(atlas->getLabel(), nullptr);

    auto* bmfont = findChildAs<TextBMFont>(root, "Panel_1/BitmapFontLabel_1");
    ASSERT_NE(bmfont, nullptr);
    EXPECT_EQ(bmfont->getString(), "go");
    EXPECT_EQ(bmfont->getContentSize(), Size(19, 18)) << "the font's advances and line height";

    auto* bar = findChildAs<LoadingBar>(root, "Panel_1/LoadingBar_1");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 40.f);
    EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::RIGHT);
    // The bar fills from its right end: 80 is 40 percent of a full width of 200, so the filled
    // part starts at 200 - 80 = 120.
    EXPECT_EQ(bar->getFilledRect(), Rect(120, 0, 80, 20));

    auto* quarn = findChildAs<CheckBox>(root, "Panel_1/Quarn");
    auto* velbo = findChildAs<CheckBox>(root, "Panel_1/Velbo");
    // Both pointers are checked together before either is used; a failed ASSERT leaves the test at
    // once, where an EXPECT would go on and dereference null.
    ASSERT_TRUE(quarn && velbo);
    EXPECT_TRUE(quarn->isSelected());
    EXPECT_FALSE(velbo->isSelected());
    EXPECT_EQ(quarn->getContentSize(), Size(40, 40));

    auto* field = findChildAs<TextField>(root, "Panel_1/TextField_1");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->getString(), "abcd") << "cut to its maximum length";
    EXPECT_EQ(field->getPlaceHolder(), "name");
    EXPECT_FALSE(field->isTouchEnabled());

    auto* scroll = findChildAs<ScrollView>(root, "ScrollView_1");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getDirection(), ScrollView::Direction::HORIZONTAL);
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(4270, 480));
    EXPECT_EQ(scroll->getInnerChildren().size(), 2u) << "its children went into the inner container";
    // The path does not mention the inner container: lookup through the scroll view reaches the
    // children that were moved into it.
    EXPECT_NE(findChildAs<Button>(root, "ScrollView_1/Button_2"), nullptr);
    EXPECT_NE(findChildAs<Sprite>(root, "ScrollView_1/Button_2/map_star_1"), nullptr);

    auto* sprite = findChildAs<Sprite>(root, "img_atk");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(64, 64));
    EXPECT_TRUE(sprite->isFlippedX());

    auto* particles = findChildAs<ParticleSystem>(root, "particle_skill");
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->getTotalParticles(), 10u);
}

// The nested root is found under the name the outer file gives it, and its position, scale and tag
// are checked as the outer file's values. Its children, such as Button_9, come from the nested
// file and are reached by simply continuing the path.
TEST_F(LayoutReaderTest, NestedLayoutsTakeTheOuterPlacement) {
    Node* root = LayoutReader::createNode("screen.csb");
    ASSERT_NE(root, nullptr);
    Node* holder = findChildByPath(root, "ProjectNode_1");
    ASSERT_NE(holder, nullptr);
    // The outer file names and places the nested root; the nested file gives its content.
    EXPECT_EQ(holder->getPosition(), Vec2(427, 60));
    EXPECT_FLOAT_EQ(holder->getScale(), 0.5f);
    EXPECT_EQ(holder->getTag(), 7);
    auto* caption = findChildAs<Button>(root, "ProjectNode_1/Button_9");
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->isScaleChildrenOnPress());
    EXPECT_FALSE(findChildByPath(root, "ProjectNode_1/Button_9/shengji")->isVisible());

    // Two levels down: glow.csb inside caption_button.csb inside screen.csb.
    Node* glowRoot = findChildByPath(root, "ProjectNode_1/ProjectNode_2");
    // The same rule has to hold one level further down, where a nested layout itself contains
    // another.
    ASSERT_NE(glowRoot, nullptr);
    EXPECT_EQ(glowRoot->getPosition(), Vec2(0, 30));
    EXPECT_TRUE(glowRoot->isVisible()) << "the outer file's visibility wins";
    EXPECT_NE(findChildAs<Sprite>(root, "ProjectNode_1/ProjectNode_2/glow"), nullptr);
}

TEST_F(LayoutReaderTest, NestedTimelineRunsOnTheNestedNode) {
    Node* root = LayoutReader::createNode("screen.csb");
    scene->addChild(root);
    Node* holder = findChildByPath(root, "ProjectNode_1");
    // Loaded from the nested file and not from screen.csb, so its tracks and events refer to nodes
    // below the nested root. That is why it is run on the holder and not on the screen's root.
    TimelineAction* timeline = LayoutReader::createTimeline("caption_button.csb");
    ASSERT_NE(timeline, nullptr);
    std::vector<std::string> seen;
    timeline->setFrameEventCallback([&](const FrameEvent& e) {
        // Recording the parent as well shows which glow node was reached: the one under
        // ProjectNode_2, inside the layout nested in this one.
        seen.push_back(e.name + "@" + e.node->getName() + "<" + e.node->getParent()->getName());
    });
    holder->runAction(timeline);
    // The callback is set and the action is attached before play, so an event early in the
    // timeline cannot be missed. The callback writes to a local by reference and must not run
    // after the test returns.
    timeline->play(0, false);
    stepFrames(21);
    EXPECT_EQ(seen, std::vector<std::string>{"shine@glow<ProjectNode_2"});
}

TEST_F(LayoutReaderTest, ScreenTimelineHasItsNamedAnimations) {
    TimelineAction* timeline = LayoutReader::createTimeline("screen.csb");
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->getLength(), 60);
    EXPECT_FLOAT_EQ(timeline->getFrameRate(), 60.f);
    EXPECT_TRUE(timeline->hasAnimation("animation0"));
    EXPECT_TRUE(timeline->hasAnimation("animation1"));
    // Loading does not start anything; play has to be called with a frame or an animation name.
    EXPECT_FALSE(timeline->isPlaying());

    Node* root = LayoutReader::createNode("screen.csb");
    scene->addChild(root);
    root->runAction(timeline);
    std::vector<std::string> seen;
    timeline->setFrameEventCallback([&](const FrameEvent& e) { seen.push_back(e.name + "@" + e.node->getName()); });
    timeline->play("animation1", false);
    stepFrames(31);
    // Button_9 sits inside the nested layout, so an event in the outer timeline can address a node
    // there. The exact comparison also shows that no other event was delivered in these 31 steps.
    EXPECT_EQ(seen, std::vector<std::string>{"ui_change@Button_9"});
    // The layout places Panel_1 at (100, 50), so the animation has moved it up by 60 at this
    // point.
    EXPECT_EQ(findChildByPath(root, "Panel_1")->getPosition(), Vec2(100, 110));
}

// A parsed file may be reused, but nodes may not: each call has to return new objects down to the
// children, or two screens built from one layout would share and change the same nodes.
TEST_F(LayoutReaderTest, EachCallBuildsAFreshTree) {
    Node* a = LayoutReader::createNode("plain.csb");
    Node* b = LayoutReader::createNode("plain.csb");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_NE(findChildByPath(a, "only"), findChildByPath(b, "only"));
    TimelineAction* t = LayoutReader::createTimeline("plain.csb");
    // An absent timeline is not an error. Callers get an action of length 0 and need no null check
    // for this case, unlike for files that cannot be read.
    ASSERT_NE(t, nullptr) << "a layout without a timeline has an empty one";
    EXPECT_EQ(t->getLength(), 0);
}

TEST_F(LayoutReaderTest, SearchPathsFindLayoutsByShortName) {
    FileUtils::getInstance()->addSearchPath("bad");
    // The file lies at bad/ping.csb and is found by its bare name only through the search path
    // added above.
    EXPECT_NE(LayoutReader::createNode("ping.csb"), nullptr);
}

TEST_F(LayoutReaderTest, MissingOrMalformedFilesGiveNullWithALogLine) {
    struct Case {
        const char* file;
        const char* logFragment;
    };
    const Case cases[] = {
        {"nope.csb", "layout file 'nope.csb' not found"},
        {"bad/truncated.csb", "JSON error"},
        {"bad/binary.csb", "JSON error"},
        {"bad/empty.csb", "JSON error"},
        {"bad/no_root.csb", "no \"root\" node"},
        {"bad/root_not_object.csb", "no \"root\" node"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A new capture for each case keeps a message from an earlier file from satisfying a later
        // check.
        LogCapture logs;
        EXPECT_EQ(LayoutReader::createNode(c.file), nullptr);
        // The timeline is refused too when the "root" node is absent or no object, so a file is
        // accepted or rejected as a whole.
        EXPECT_EQ(LayoutReader::createTimeline(c.file), nullptr);
        EXPECT_TRUE(logs.contains(c.logFragment));
    }
}

// Each level adds an object and an array, so 200000 levels make about 400000 nested JSON brackets.
// Code that recursed once per level without a limit could exhaust the stack, both while parsing
// and while building nodes.
TEST_F(LayoutReaderTest, HugelyDeepFileIsCutOffWithoutOverflowingTheStack) {
    const int depth = 200000;
    std::string text = "{\"root\": ";
    for (int i = 0; i < depth; ++i) text += "{\"name\": \"n\", \"children\": [";
    text += "{}";
    for (int i = 0; i < depth; ++i) text += "]}";
    text += "}";
    const testsupport::TempFolder folder;
    const std::string& dir = folder.path();
    FileUtils::getInstance()->setWritablePath(dir);
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(text, dir + "deep.csb"));

    LogCapture logs;
    Node* root = LayoutReader::createNode(dir + "deep.csb");
    // Going past the limit is no failure: the upper part of the tree is still returned and the
    // rest is dropped with a log line.
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(logs.contains("nested deeper than 64 levels"));
    int levels = 0;
    // Each node has at most one child, so following the first one walks the whole chain. The count
    // is of nodes that have a child, so 64 means 64 steps down from the root and 65 nodes in all.
    // The walk is a loop and needs no stack depth itself.
    for (Node* n = root; n && !n->getChildren().empty(); n = n->getChildren().front()) ++levels;
    EXPECT_EQ(levels, 64);
}

TEST_F(LayoutReaderTest, NestingLoopsAndMissingNestedFilesLeaveEmptyNodes) {
    LogCapture logs;
    Node* self = LayoutReader::createNode("bad/self_nest.csb");
    ASSERT_NE(self, nullptr);
    Node* again = findChildByPath(self, "again");
    ASSERT_NE(again, nullptr);
    // The node that would repeat the file is kept under its name but gets no content, so lookups
    // by path still find it.
    EXPECT_EQ(again->getChildrenCount(), 0u);
    EXPECT_TRUE(logs.contains("inside itself"));

    Node* ping = LayoutReader::createNode("bad/ping.csb");
    ASSERT_NE(ping, nullptr);
    // The loop here runs through two files. ping.csb opens its pong layout normally, since that
    // one is not yet being built; the cut comes at to_ping, where ping.csb would be entered a
    // second time.
    EXPECT_NE(findChildByPath(ping, "to_pong/to_ping"), nullptr);
    EXPECT_EQ(findChildByPath(ping, "to_pong/to_ping")->getChildrenCount(), 0u) << "the loop is cut where it closes";

    // Drops the loop messages, so the log checks below see only what bad/nested_missing.csb
    // causes.
    logs.clear();
    Node* holder = LayoutReader::createNode("bad/nested_missing.csb");
    ASSERT_NE(holder, nullptr);
    for (const char* name : {"absent", "escape", "nofile", "no_picture", "no_particles"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(findChildByPath(holder, name), nullptr) << "kept by name, empty";
    }
    // A sprite whose picture cannot be loaded is still a Sprite, so typed lookups keep working.
    EXPECT_NE(findChildAs<Sprite>(holder, "no_picture"), nullptr);
    EXPECT_TRUE(logs.contains("'bad/absent.csb' not found"));
    // A nested path that climbs out with ".." is refused for its form, with a different message
    // from the one for a file that is not found.
    EXPECT_TRUE(logs.contains("'../escape.csb' is no relative path"));
    EXPECT_TRUE(logs.contains("pics/none.png"));
    EXPECT_TRUE(logs.contains("pics/none.plist"));
}

// One bad value must not cost the rest of the layout: each falls back to a default or is clamped
// to its range, and the node is still built. The nodes checked here each carry different kinds of
// mistakes.
TEST_F(LayoutReaderTest, BadValuesAreLoggedOnceAndReadAsDefaults) {
    LogCapture logs;
    Node* root = LayoutReader::createNode("bad/bad_values.csb");
    ASSERT_NE(root, nullptr);
    // A count is needed here, since a plain contains() would also pass if the message came once
    // per button.
    EXPECT_EQ(linesWith(logs, "unknown key 'glow'"), 1) << "said once for both buttons";
    EXPECT_TRUE(logs.contains("unknown top-level key 'version'"));

    auto* b1 = findChildAs<Button>(root, "b1");
    ASSERT_NE(b1, nullptr);
    EXPECT_EQ(b1->getPosition(), Vec2(0, 0));
    // Out of range is treated differently from wrong type: opacity 300 becomes the nearest limit,
    // 255, while a malformed position becomes (0, 0).
    EXPECT_EQ(b1->getOpacity(), 255) << "clamped";
    EXPECT_EQ(b1->getColor(), Color3B(255, 0, 20));
    EXPECT_FLOAT_EQ(b1->getScale(), 1.f);
    EXPECT_FLOAT_EQ(b1->getZoomScale(), Button::kDefaultZoomScale);
    EXPECT_EQ(b1->getContentSize(), Size(0, 0)) << "a negative size is refused";
    EXPECT_TRUE(logs.contains("'position' should be [x, y]"));
    EXPECT_TRUE(logs.contains("opacity 300 is outside 0 to 255"));
    EXPECT_TRUE(findChildAs<Button>(root, "b2")->getTitleText().empty());

    EXPECT_TRUE(logs.contains("unknown type 'Gizmo'"));
    Node* thing = findChildByPath(root, "thing");
    ASSERT_NE(thing, nullptr);
    EXPECT_NE(findChildByPath(thing, "inside"), nullptr) << "an unknown kind still holds its children";

    auto* bar = findChildAs<LoadingBar>(root, "bar");
    EXPECT_FLOAT_EQ(bar->getPercent(), 100.f);
    // An unknown word falls back to LEFT, and the log line lists the words that are allowed.
    EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::LEFT);
    EXPECT_TRUE(logs.contains("\"diagonal\", not one of left, right"));

    auto* field = findChildAs<TextField>(root, "field");
    // Without a usable maximum no limit is applied, so the text stays whole instead of being cut.
    EXPECT_FALSE(field->isMaxLengthEnabled());
    EXPECT_EQ(field->getString(), "abc");

    auto* atlas = findChildAs<TextAtlas>(root, "atlas");
    // The text survives although the atlas has no usable item width, so the string can still be
    // read back.
    EXPECT_EQ(atlas->getString(), "12");
    EXPECT_EQ(atlas->getItemWidth(), 0);

    auto* scroll = findChildAs<ScrollView>(root, "scroll");
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(100, 400)) << "never narrower than the view";
    EXPECT_EQ(findChildByPath(root, "deep")->getChildrenCount(), 0u);
    EXPECT_TRUE(logs.contains("is not a JSON object"));

    // Read once: building the file again logs nothing.
    logs.clear();
    // The warnings belong to reading the file, not to building nodes from it, so a screen that is
    // opened often does not fill the log.
    EXPECT_NE(LayoutReader::createNode("bad/bad_values.csb"), nullptr);
    EXPECT_TRUE(logs.engineTexts().empty());
}

TEST_F(LayoutReaderTest, BadTimelineEntriesAreDropped) {
    // The capture has to be in place before the first call for this file; as the test above shows
    // for createNode, a second call repeats no warnings.
    LogCapture logs;
    TimelineAction* t = LayoutReader::createTimeline("bad/bad_values.csb");
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(t->getFrameRate(), 60.f);
    EXPECT_EQ(t->getLength(), 20);
    const TimelineData& data = t->getData();
    // Size is asserted before indexing, because animations[0] on an empty vector would be
    // undefined. The same guard stands before tracks[0].
    ASSERT_EQ(data.animations.size(), 1u) << "backwards, unnamed, repeated and late ones dropped";
    EXPECT_EQ(data.animations[0].name, "ok");
    EXPECT_EQ(data.animations[0].end, 20) << "cut to the last frame";
    std::vector<std::string> events;
    // Joins frame and name so that one comparison covers content and order; an event without a
    // name shows up as "4:".
    for (const auto& e : data.events) events.push_back(std::to_string(e.frame) + ":" + e.name);
    // An event needs a frame but not a name, so the unnamed one at frame 4 is kept.
    EXPECT_EQ(events, (std::vector<std::string>{"3:ghosted", "4:"}));
    ASSERT_EQ(data.tracks.size(), 1u);
    // The track itself survives when some of its keyframes are dropped, as long as a good one
    // remains.
    EXPECT_EQ(data.tracks[0].keyframes.size(), 1u);
    for (const char* fragment : {"'frameRate'", "unknown key 'speed'", "ends before it starts", "given twice",
                                 "needs a frame", "unknown track property 'colour'", "wrong kind"}) {
        SCOPED_TRACE(fragment);
        EXPECT_TRUE(logs.contains(fragment));
    }

    // An event on a node the layout lacks is skipped when played, not a crash.
    Node* root = LayoutReader::createNode("bad/bad_values.csb");
    scene->addChild(root);
    root->runAction(t);
    int delivered = 0;
    t->setFrameEventCallback([&](const FrameEvent&) { ++delivered; });
    t->play(0, false);
    stepFrames(25);
    // Two events are stored, but only one reaches the callback. Node names are not checked against
    // the tree when the timeline is loaded, so the lookup that fails is noticed and logged during
    // playback.
    EXPECT_EQ(delivered, 1);
    EXPECT_TRUE(logs.contains("'no/such/node'"));
}

}  // namespace
