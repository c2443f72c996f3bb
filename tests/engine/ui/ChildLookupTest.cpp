/*
 * Looks up nodes in a small tree by name, by slash-separated path and by path plus expected type.
 * A path is followed one direct child at a time from the given root, and the typed form adds a
 * type check and a log line when it returns null. The tree is not attached to the scene.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ChildLookup.h"
#include "engine/ui/Text.h"
#include "support/SceneFixture.h"

using namespace engine;

namespace {

// root > panel > { label (Text), button (Button) }
class ChildLookupTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        root = Node::create();
        root->setName("root");
        Node* panel = Node::create();
        panel->setName("panel");
        root->addChild(panel);
        label = Text::create();
        label->setName("label");
        panel->addChild(label);
        button = Button::create();
        button->setName("button");
        panel->addChild(button);
    }

    Node* root = nullptr;
    Text* label = nullptr;
    Button* button = nullptr;
};

TEST_F(ChildLookupTest, PathsChainDirectChildren) {
    EXPECT_EQ(findChildByPath(root, "panel/label"), label);
    EXPECT_EQ(findChildByPath(root, "panel/button"), button);
    EXPECT_EQ(findChildByName(root, "label"), nullptr) << "direct children only";
    // An empty part matches nothing, so "panel/" gives null rather than the panel, and a step that
    // fails ends the search without a partial result.
    for (const char* path : {"", "panel/", "/panel", "panel//label", "panel/nope", "nope/label"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(findChildByPath(root, path), nullptr);
    }
    EXPECT_EQ(findChildByPath(nullptr, "panel"), nullptr);
}

TEST_F(ChildLookupTest, TypedLookupLogsMissingNodesAndOtherKinds) {
    EXPECT_EQ(findChildAs<Button>(root, "panel/button"), button);
    EXPECT_EQ(findChildAs<Widget>(root, "panel/label"), label) << "a base kind matches";

    LogCapture logs;
    EXPECT_EQ(findChildAs<Button>(root, "panel/label"), nullptr);
    EXPECT_TRUE(logs.contains("node 'panel/label' under 'root' is a engine::Text, not a engine::Button"));
    EXPECT_EQ(findChildAs<Text>(root, "panel/missing"), nullptr);
    EXPECT_TRUE(logs.contains("no node 'panel/missing' under 'root'"));
    EXPECT_EQ(findChildAs<Text>(nullptr, "x"), nullptr);
    // One line for each of the three failed lookups: wrong type, absent node and null root. The
    // two successful lookups ran before the capture began.
    EXPECT_EQ(logs.engineTexts().size(), 3u);
}

}  // namespace
