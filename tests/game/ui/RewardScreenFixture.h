#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/ui/ScreenFixture.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextAtlas.h"
#include "support/FileSandbox.h"

namespace gametest {

// The reward screens over the project's content: balances set and saved, the record's ints
// read back from the writable folder, and the Java side's video reports.
class RewardScreenFixture : public ScreenFixture {
protected:
    // Record offsets: coins, diamonds, energy.
    static constexpr int kCoins = 0;
    static constexpr int kDiamonds = 4;
    static constexpr int kEnergy = 295;

    void setBalance(int coins, int diamonds, int energy = 20) {
        profile()->m_nCoins = coins;
        profile()->m_nDiamond = diamonds;
        profile()->m_nCurEnergy = energy;
        profile()->save();
    }
    std::string record() const {
        endFrame();
        return testsupport::FileSandbox::readFile(files->writable() + uiData::kRecordName + "_db");
    }
    // The little-endian int at `offset` of the saved record; -1 when the record is short.
    int recordInt(std::size_t offset) const {
        const std::string bytes = record();
        if (bytes.size() < offset + 4) return -1;
        unsigned value = 0;
        for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
        return static_cast<int>(value);
    }
    static void videoSuccess() { GameWorld::shared()->video_success(); }
    static void videoFail() { GameWorld::shared()->video_fail(); }

    template <class T = engine::Node>
    static T* child(const char* name) {
        return running()->getChildByName<T>(name);
    }
    // The text of the atlas label at `path` under the running scene; "<none>" when there is none.
    static std::string atlasTextAt(const std::string& path) {
        auto* label = dynamic_cast<engine::TextAtlas*>(engine::findChildByPath(running(), path));
        return label ? label->getString() : "<none>";
    }
    // The level table's row of a chapter, to edit (made when missing).
    static std::map<std::string, std::string>& levelRow(int chapter) {
        return GameWorld::shared()->m_LevelInfo["level" + std::to_string(chapter)];
    }
    static bool visible(const std::string& path) {
        engine::Node* node = engine::findChildByPath(running(), path);
        return node && node->isVisible();
    }
    // The calls into the activity that start with `method`.
    std::vector<std::string> calls(const std::string& method) const {
        std::vector<std::string> found;
        std::copy_if(activity.calls.begin(), activity.calls.end(), std::back_inserter(found),
                     [&](const std::string& call) { return call.rfind(method, 0) == 0; });
        return found;
    }
    static int count(const engine::LogCapture& log, const std::string& text) {
        const std::vector<std::string> texts = log.engineTexts();
        return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const std::string& t) {
            return t.find(text) != std::string::npos;
        }));
    }
    // Past the back key's guard, then one press.
    void freshBackKey() {
        driver.stepSeconds(1.f);
        backKey();
    }
};

}  // namespace gametest
