/*
 * Follows animation XML from attributes to the finished record. A recording listener shows what
 * the resolver reports, and walk() feeds a parsed document to any listener, which lets the
 * loader's building code run without a file. The tests that use the loader create it with new and
 * give that reference back with release(), then drain the autorelease pool.
 */
#include <gtest/gtest.h>

#include <string>
#include <tinyxml2.h>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "extension/animation/AnimationCacheRecords.h"
#include "extension/animation/KestAnimationCache.h"
#include "extension/animation/KestAnimationLoader.h"
#include "extension/xml/XmlResolver.h"
#include "extension/xml/XmlResolverListener.h"
#include "support/FileSandbox.h"

namespace {

class Recording : public XmlResolverListener {
public:
    void onResolveElement(const char* name) override { calls.push_back(std::string("<") + name); }
    void onResolveElementEnd(const char* name) override { calls.push_back(std::string(">") + name); }
    void onResolveAttribute(const char* name, const char* value) override {
        calls.push_back(std::string(name) + "=" + value);
    }
    std::vector<std::string> calls;
};

// Walks a document the way a listener expects: start, attributes, children, end.
void walk(tinyxml2::XMLElement* element, XmlResolverListener* listener) {
    // A start call must come before the element's attributes and an end call after its children,
    // since that nesting is all that tells a listener which parent a child belongs to.
    XmlResolver resolver;
    listener->onResolveElement(element->Name());
    resolver.resolveAttribute(element, listener);
    for (auto* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) walk(child, listener);
    listener->onResolveElementEnd(element->Name());
}

TEST(XmlResolver, HandsEveryAttributeOverInDocumentOrder) {
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.Parse(R"(<module name="arm.png" y="-3" x="7" rotate="90"/>)"), tinyxml2::XML_SUCCESS);
    Recording listener;
    XmlResolver().resolveAttribute(doc.RootElement(), &listener);
    // "y" stands before "x" in the text and stays there: attributes are not sorted.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"name=arm.png", "y=-3", "x=7", "rotate=90"}));
}

TEST(XmlResolver, AnXmlAnimationGivesNoRecordSinceItsFileIsNeverWalked) {
    testsupport::FileSandbox files;
    files.addResource("anim/prop.xml", R"(<animation name="prop"><sprite name="bomb_move"/></animation>)");
    Recording listener;
    XmlResolver().loadXml("anim/prop.xml", &listener);
    EXPECT_TRUE(listener.calls.empty());

    // So the loader's XML path, over a good document, caches nothing and still reports success.
    auto* loader = new KestAnimationLoader("anim/");
    EXPECT_TRUE(loader->load(nullptr, "prop.xml", "prop.plist", false, nullptr));
    EXPECT_EQ(loader->getResolvedAnimation(), nullptr);
    // The lookup uses the directory given to the loader joined with the file name.
    EXPECT_EQ(KestAnimationCache::getShared()->getAnimationCache("anim/prop.xml"), nullptr);
    EXPECT_EQ(KestAnimationCache::getShared()->getCacheCount(), 0u);
    loader->release();
    // The cache is shared by the whole process, so it is emptied for the tests that come after.
    KestAnimationCache::purgeAll();
    engine::AutoreleasePool::shared().drain();
}

TEST(XmlResolver, LoaderListenerBuildsTheSameRecordAsTheBinaryForm) {
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.Parse(R"(
        <animation name="prop">
          <sprite name="bomb_move">
            <frame duration="3" flag="17">
              <module name="bomb.png" x="-4" y="6" flip="1" rotate="270"/>
              <unknown x="99"/>
              <module name="fuse.png"/>
              <red_rect x="10" y="20" width="30" height="40"/>
              <green_rect width="5" height="2"/>
            </frame>
            <frame duration="0"/>
          </sprite>
          <sprite name="bomb_baozha"/>
        </animation>)"),
              tinyxml2::XML_SUCCESS);
    auto* loader = new KestAnimationLoader("anim/");
    // The loader is itself a listener, so the walk alone builds the record; load() is not called.
    walk(doc.RootElement(), loader);
    AnimationCache2* record = loader->getResolvedAnimation();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->name, "prop");
    ASSERT_EQ(record->sprites.size(), 2u);
    EXPECT_EQ(record->sprites[0]->name, "bomb_move");
    // A sprite without frames still gets its entry.
    EXPECT_EQ(record->sprites[1]->name, "bomb_baozha");
    ASSERT_EQ(record->sprites[0]->frames.size(), 2u);
    FrameCache* frame = record->sprites[0]->frames[0].get();
    EXPECT_EQ(frame->duration, 3);
    EXPECT_EQ(frame->flag, 17);
    // The y axis is turned over: the new y is -(y + height), here -(20 + 40) = -60, while x, width
    // and height stay as they are.
    EXPECT_EQ(frame->redRect, engine::Rect(10.f, -60.f, 30.f, 40.f));
    // Without x and y both count as 0, so y becomes -(0 + 2) = -2.
    EXPECT_EQ(frame->greenRect, engine::Rect(0.f, -2.f, 5.f, 2.f));
    // The unknown element adds no module, and its x of 99 reaches neither neighbour: the module
    // after it still has x 0.
    ASSERT_EQ(frame->modules.size(), 2u);
    EXPECT_EQ(frame->modules[0]->name, "bomb.png");
    EXPECT_EQ(frame->modules[0]->x, -4);
    EXPECT_EQ(frame->modules[0]->y, 6);
    EXPECT_EQ(frame->modules[0]->flip, 1);
    EXPECT_EQ(frame->modules[0]->rotate, 270);
    EXPECT_EQ(frame->modules[1]->name, "fuse.png");
    EXPECT_EQ(frame->modules[1]->x, 0);
    // Missing attributes keep the defaults; a duration below 1 is taken as 1.
    EXPECT_EQ(record->sprites[0]->frames[1]->duration, 1);
    EXPECT_EQ(record->sprites[0]->frames[1]->flag, 0);
    // Gives back the reference from new; the drain then frees what was autoreleased on the way.
    loader->release();
    engine::AutoreleasePool::shared().drain();
}

}  // namespace
