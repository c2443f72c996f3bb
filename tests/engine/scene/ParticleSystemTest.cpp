/*
 * Runs particle systems made from property lists through whole frames and checks the settings they
 * read, how many particles are alive, and when they stop or leave their parent. The counts rest on
 * 60 frames a second, so 30 frames stand for 0.5 s. Bad input has two outcomes: a file that cannot
 * be read gives null, while a bad value in a readable file gives a system with a replacement
 * value. Both are logged, and the tests look for the message.
 */
#include <gtest/gtest.h>

#include <string>

#include "SceneFilesFixture.h"
#include "engine/base/Log.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Texture.h"

using namespace engine;

namespace {

class ParticleSystemTest : public SceneFilesFixture {
protected:
    // Returns null and adds nothing if the file gives no system, so the caller can assert on the
    // result. Without a parent the system goes straight under the scene.
    ParticleSystem* addSystem(const char* file, Node* parent = nullptr) {
        ParticleSystem* system = ParticleSystem::create(file);
        if (system) (parent ? parent : scene)->addChild(system);
        return system;
    }
};

// Wraps key and value pairs in a root dictionary. The entries go in as they are, so they must
// already be valid XML.
std::string particleFile(const std::string& entries) {
    return "<plist version=\"1.0\"><dict>" + entries + "</dict></plist>";
}

}  // namespace

TEST_F(ParticleSystemTest, ReadsItsSettingsFromTheFile) {
    ParticleSystem* stars = ParticleSystem::create("particles/stars.plist");
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->getFile(), "particles/stars.plist");
    EXPECT_FLOAT_EQ(stars->getDuration(), 0.5f);
    EXPECT_EQ(stars->getTotalParticles(), 10u);
    EXPECT_FLOAT_EQ(stars->getLife(), 0.25f);
    EXPECT_FLOAT_EQ(stars->getLifeVar(), 0.1f);
    // 10 particles / 0.25 s of life = 40 a second.
    EXPECT_FLOAT_EQ(stars->getEmissionRate(), 40.f);  // the whole budget once per life
    EXPECT_EQ(stars->getPositionType(), ParticleSystem::PositionType::Free);
    EXPECT_EQ(stars->getTextureFile(), "particles/spark.png");
    ASSERT_NE(stars->getTexture(), nullptr);
    EXPECT_TRUE(stars->isActive());
    EXPECT_FALSE(stars->isAutoRemoveOnFinish());

    ParticleSystem* endless = ParticleSystem::create("particles/endless.plist");
    ASSERT_NE(endless, nullptr);
    EXPECT_EQ(endless->getDuration(), ParticleSystem::kDurationInfinity);
    EXPECT_FLOAT_EQ(endless->getEmissionRate(), 30.f);
    EXPECT_EQ(endless->getPositionType(), ParticleSystem::PositionType::Grouped);
}

TEST_F(ParticleSystemTest, EmitsForItsDurationThenDiesOut) {
    ParticleSystem* stars = addSystem("particles/stars.plist");
    stars->setPositionType(ParticleSystem::PositionType::Relative);
    unsigned most = 0;
    for (int frame = 1; frame <= 29; ++frame) {
        stepFrames(1);
        // The peak is gathered frame by frame, since the count at the end alone would not show an
        // earlier overshoot.
        most = std::max(most, stars->getParticleCount());
        ASSERT_TRUE(stars->isActive()) << "frame " << frame;
    }
    EXPECT_EQ(most, 10u);  // 40 a second living a quarter second: the budget, never more
    stepFrames(1);         // 30 frames are 0.5 s
    // The end of emission does not clear the particles already out, so an inactive system can
    // still have some to show.
    EXPECT_FALSE(stars->isActive());
    EXPECT_GT(stars->getParticleCount(), 0u);
    stepFrames(15);  // the last ones live 0.25 s
    EXPECT_EQ(stars->getParticleCount(), 0u);
    EXPECT_EQ(stars->getParent(), scene);  // no auto-removal asked
}

TEST_F(ParticleSystemTest, RemovesItselfFromItsOwnUpdateWhenFinished) {
    Node* holder = Node::create();
    scene->addChild(holder);
    ParticleSystem* stars = addSystem("particles/stars.plist", holder);
    stars->setAutoRemoveOnFinish(true);
    // A sibling that updates after it sees a consistent tree in the frame it leaves.
    Node* sibling = Node::create();
    holder->addChild(sibling);
    // 30 frames of emission and 15 of remaining life make 45, so after 44 the system must still be
    // a child and one frame later it must be gone.
    stepFrames(44);
    EXPECT_EQ(holder->getChildrenCount(), 2u);
    stepFrames(1);  // 0.5 s of emission and 0.25 s of the last particles
    EXPECT_EQ(holder->getChildrenCount(), 1u);
    EXPECT_EQ(holder->getChildren()[0], sibling);
    // Further frames show that the parent goes on updating without the child that left during an
    // update.
    stepFrames(5);
}

TEST_F(ParticleSystemTest, StopsAndResetsOnDemand) {
    ParticleSystem* endless = addSystem("particles/endless.plist");
    stepFrames(60);
    EXPECT_TRUE(endless->isActive());
    EXPECT_EQ(endless->getParticleCount(), 5u);
    // Stopping only ends emission; the living particles are kept until their time runs out.
    endless->stopSystem();
    EXPECT_FALSE(endless->isActive());
    // The five came out in the first 10 frames; they live out their second, none follows.
    stepFrames(1);
    EXPECT_EQ(endless->getParticleCount(), 5u);
    // At 30 a second one particle comes every 2 frames, so the fifth is out by frame 10 and gone
    // by frame 70. This step ends at frame 71.
    stepFrames(10);
    EXPECT_EQ(endless->getParticleCount(), 0u);

    // A reset also restarts a stopped system and takes its elapsed time back to zero.
    endless->resetSystem();
    EXPECT_TRUE(endless->isActive());
    EXPECT_EQ(endless->getElapsed(), 0.f);
    stepFrames(2);
    EXPECT_EQ(endless->getParticleCount(), 1u);
    // On a running system the reset drops the living particles at once, without waiting for a
    // frame.
    endless->resetSystem();
    EXPECT_EQ(endless->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, UnreadableFilesGiveNoSystem) {
    addFile("particles/broken.plist", "<plist><dict><key>duration</key>");
    addFile("particles/list.plist", "<plist><array><real>1</real></array></plist>");
    // Three ways to fail: no file, XML that breaks off, and sound XML whose root is an array
    // instead of a dictionary.
    const char* names[] = {"particles/missing.plist", "particles/broken.plist", "particles/list.plist"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // A new capture for each case, so that a message from an earlier one cannot satisfy the
        // check.
        LogCapture logs;
        EXPECT_EQ(ParticleSystem::create(name), nullptr);
        EXPECT_TRUE(logs.contains(name));
    }
}

TEST_F(ParticleSystemTest, BadValuesAreLoggedAndReplaced) {
    struct Case {
        const char* name;
        std::string entries;
        const char* logged;
        float duration;
        unsigned total;
        float life;
        float rate;
    };
    // Each row spoils one entry and leaves most others out, so it also pins the defaults: a
    // missing duration gives -1, while one that is text gives 0. The huge total is capped, and
    // with a life of 1 s the rate becomes the cap itself. The NaN life turns into 0, and the rate
    // is then 0 as well, not 4 divided by 0.
    const Case cases[] = {
        {"duration that is text", "<key>duration</key><string>soon</string>", "\"duration\"", 0.f, 0, 0.f, 0.f},
        {"negative total", "<key>maxParticles</key><integer>-3</integer>", "\"maxParticles\"", -1.f, 0, 0.f, 0.f},
        {"huge total", "<key>maxParticles</key><real>1e12</real><key>particleLifespan</key><real>1</real>", "capped",
         -1.f, ParticleSystem::kMaxTotalParticles, 1.f, float(ParticleSystem::kMaxTotalParticles)},
        {"life that is NaN", "<key>maxParticles</key><integer>4</integer><key>particleLifespan</key><string>nan</string>",
         "\"particleLifespan\"", -1.f, 4, 0.f, 0.f},
        {"negative rate", "<key>emissionRate</key><real>-2</real>", "\"emissionRate\"", -1.f, 0, 0.f, 0.f},
        {"unknown position type", "<key>positionType</key><integer>7</integer>", "\"positionType\"", -1.f, 0, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same name is written again for each case, which works because a system reads its
        // file anew when it is created.
        addFile("particles/odd.plist", particleFile(c.entries));
        LogCapture logs;
        ParticleSystem* system = ParticleSystem::create("particles/odd.plist");
        ASSERT_NE(system, nullptr);
        EXPECT_TRUE(logs.contains(c.logged));
        EXPECT_EQ(system->getDuration(), c.duration);
        EXPECT_EQ(system->getTotalParticles(), c.total);
        EXPECT_EQ(system->getLife(), c.life);
        EXPECT_EQ(system->getEmissionRate(), c.rate);
        // Free is both the default and what the unknown type 7 falls back to.
        EXPECT_EQ(system->getPositionType(), ParticleSystem::PositionType::Free);
    }
}

TEST_F(ParticleSystemTest, EverySystemReadsItsFileAsItStandsNow) {
    const std::string four = particleFile("<key>maxParticles</key><integer>4</integer>");
    addFile("particles/changing.plist", four);
    ParticleSystem* first = ParticleSystem::create("particles/changing.plist");
    ParticleSystem* again = ParticleSystem::create("particles/changing.plist");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->getTotalParticles(), 4u);

    // Same name, new content: 9 instead of 4 shows that no earlier reading of the file is reused.
    addFile("particles/changing.plist", particleFile("<key>maxParticles</key><integer>9</integer>"));
    ParticleSystem* rewritten = ParticleSystem::create("particles/changing.plist");
    ASSERT_NE(rewritten, nullptr);
    EXPECT_EQ(rewritten->getTotalParticles(), 9u);

    // The broken content must give null even though the same name loaded well before. Restoring
    // the file then works again, so the failure is not remembered either.
    addFile("particles/changing.plist", "<plist><dict><key>maxParticles</key>");
    LogCapture logs;
    EXPECT_EQ(ParticleSystem::create("particles/changing.plist"), nullptr);
    EXPECT_TRUE(logs.contains("cannot read particle file [particles/changing.plist]"));
    addFile("particles/changing.plist", four);
    ASSERT_NE(ParticleSystem::create("particles/changing.plist"), nullptr);
}

TEST_F(ParticleSystemTest, TextureNamesStayUnderTheResourceRoot) {
    struct Case {
        const char* name;
        std::string entries;
        const char* logged;  // null: nothing about the texture
    };
    // A texture problem costs only the texture: the system itself is still created. From
    // particles/ the first ".." reaches the root and the second leaves it. With embedded picture
    // data present, the missing file is not reported.
    const Case cases[] = {
        {"absolute", "<key>textureFileName</key><string>/etc/spark.png</string>", "refused"},
        {"above the root", "<key>textureFileName</key><string>../../spark.png</string>", "refused"},
        {"missing picture", "<key>textureFileName</key><string>none.png</string>", "none.png"},
        {"embedded picture", "<key>textureFileName</key><string>none.png</string>"
                             "<key>textureImageData</key><string>H4sIAAAAAAAAAw==</string>", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        addFile("particles/odd.plist", particleFile("<key>maxParticles</key><integer>3</integer>" + c.entries));
        LogCapture logs;
        ParticleSystem* system = addSystem("particles/odd.plist");
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->getTexture(), nullptr);
        if (c.logged)
            EXPECT_TRUE(logs.contains(c.logged));
        else
            EXPECT_TRUE(logs.lines().empty()) << logs.lines().front().text;
        // Steps a system that has no texture, to show that its update can do without one.
        stepFrames(2);
        system->removeFromParent();
    }
}
