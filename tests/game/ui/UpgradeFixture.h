#pragma once

#include <string>

#include "game/ui/ScreenFixture.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "support/FileSandbox.h"
#include "ui/ShowCastView.h"

namespace gametest {

// The upgrade and repair screens over the project's content, with what their tests read: the
// saved record's bytes, the short-of-currency prompt, and widgets under a root by path.
class UpgradeFixture : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        profile()->m_bMenuTeach = false;
    }

    // The save record as it stands on disk.
    std::string record() const {
        endFrame();
        return testsupport::FileSandbox::readFile(files->writable() + "Tornvale2D_db");
    }
    // The little-endian int at `offset` of the record.
    int recordInt(int offset) const {
        const std::string bytes = record();
        if (bytes.size() < static_cast<std::size_t>(offset) + 4) return -1;
        unsigned value = 0;
        for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
        return static_cast<int>(value);
    }
    int recordByte(int offset) const {
        const std::string bytes = record();
        return bytes.size() > static_cast<std::size_t>(offset) ? static_cast<unsigned char>(bytes[offset]) : -1;
    }

    // The type of the short-of-currency prompt on the scene; -1 without one.
    static int promptType() {
        auto* prompt = running()->getChildByName<ShowCastView>("ShowCastView");
        return prompt ? prompt->getm_nType() : -1;
    }
    static void closePrompt() {
        if (engine::Node* prompt = running()->getChildByName("ShowCastView")) prompt->removeFromParent();
    }

    static RoleData& vehicle(RoleType bear, int index) {
        return (bear == Role_QN ? profile()->m_RoleInfo : profile()->m_PetInfo)[index];
    }
    static void setFragments(RoleType bear, int kind, int count) {
        profile()->m_nFragment[(bear == Role_QN ? 0 : 2) + (kind - 2)] = count;
    }

    static engine::Node* at(engine::Node* root, const std::string& path) { return engine::findChildByPath(root, path); }
    static bool visible(engine::Node* root, const std::string& path) {
        engine::Node* n = at(root, path);
        return n && n->isVisible();
    }
    // The text of a Text or number atlas label.
    static std::string label(engine::Node* root, const std::string& path) {
        engine::Node* n = at(root, path);
        if (auto* atlas = dynamic_cast<engine::TextAtlas*>(n)) return atlas->getString();
        if (auto* text = dynamic_cast<engine::Text*>(n)) return text->getString();
        return "<no label " + path + ">";
    }
    static int bar(engine::Node* root, const std::string& path) {
        auto* b = dynamic_cast<engine::LoadingBar*>(at(root, path));
        return b ? static_cast<int>(b->getPercent()) : -1;
    }
};

}  // namespace gametest
