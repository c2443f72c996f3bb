/*
 * Drives a small options window: init wires the buttons and brings captions and audio in line with
 * the saved voice flag, and the handlers then either flip that flag or swap panels. m_nShowPage
 * records which panel is visible, and goBack reads it to decide between returning to the options
 * and closing. The voice flag lives in the profile, not here, so captions and audio have to be
 * refreshed together after a change.
 */
#include "ui/Setting.h"

#include "shell/GameWorld.h"
#include "shell/MusicHelper.h"
#include "engine/ui/Button.h"
#include "engine/ui/ChildLookup.h"
#include "engine/ui/Text.h"
#include "ui/ScreenParts.h"
#include "profile/uiData.h"

namespace {

constexpr const char* kOptions = "set/xuanxiang/";
constexpr const char* kSoundOn = "set/xuanxiang/btn_sound_on_17";
constexpr const char* kSoundOff = "set/xuanxiang/btn_sound_off_16";

// Touches the audio only; the captions are showSwitch's job, so callers run both with the same
// value.
void applySwitch(bool on) {
    MusicHelper::shared()->setMusicEnable(on);
    MusicHelper::shared()->setEffectEnable(on);
}

}  // namespace

Setting* Setting::create() { return engine::createAutoreleased<Setting>(); }

Setting::~Setting() = default;

bool Setting::init() {
    if (!BaseUI::init()) return false;
    setName("Setting");
    ScreenParts::addModalBackdrop(this, true);
    m_pRootNode = ScreenParts::addLayout(this, kLayout);
    const std::string options = kOptions;
    if (auto* sure = ScreenParts::onButtonEnded(m_pRootNode, "sure", [this] { BackBtnEvent(); }))
        sure->setScaleChildrenOnPress(true);
    ScreenParts::onButtonEnded(m_pRootNode, options + "Button_4", [this] { VoiceBtnEvent(); });
    ScreenParts::onButtonEnded(m_pRootNode, options + "Button_2", [this] { HelpBtnEvent(); });
    ScreenParts::onButtonEnded(m_pRootNode, options + "Button_3", [this] { AboutBtnEvent(); });
    ScreenParts::setShown(m_pRootNode, options + "ui_zi_more_10", false);
    ScreenParts::setShown(m_pRootNode, options + "Button_1", false);
    m_pAboutText = engine::findChildAs<engine::Text>(m_pRootNode, "about/Text_1_3");
    m_pHelpText = engine::findChildAs<engine::Text>(m_pRootNode, "help/Text_1");
    const bool on = uiData::getInstance()->m_bVoice;
    showSwitch(on);
    applySwitch(on);
    // Hiding both text pages matches the initial m_nShowPage of kPageOptions, on which goBack
    // relies.
    ScreenParts::setShown(m_pRootNode, "help", false);
    ScreenParts::setShown(m_pRootNode, "about", false);
    return true;
}

void Setting::showSwitch(bool on) {
    ScreenParts::setShown(m_pRootNode, kSoundOff, !on);
    ScreenParts::setShown(m_pRootNode, kSoundOn, on);
}

void Setting::onBackKeyPressed() { goBack(); }

void Setting::BackBtnEvent() {
    ScreenParts::playSound(ScreenParts::kBackSound);
    goBack();
}

// One step back per call: from help (1) it hides "help", shows "set" and stores 0, so a second
// call takes the default branch and removes the screen.
void Setting::goBack() {
    switch (m_nShowPage) {
        case kPageHelp:
        case kPageAbout:
            ScreenParts::setShown(m_pRootNode, m_nShowPage == kPageHelp ? "help" : "about", false);
            ScreenParts::setShown(m_pRootNode, "set", true);
            m_nShowPage = kPageOptions;
            break;
        default:
            removeFromParent();  // may release this: nothing after it
            break;
    }
}

// The flag is flipped first because captions, audio and save all work from the new value.
void Setting::VoiceBtnEvent() {
    ScreenParts::playSound(ScreenParts::kBackSound);
    uiData* profile = uiData::getInstance();
    profile->m_bVoice = !profile->m_bVoice;
    showSwitch(profile->m_bVoice);
    applySwitch(profile->m_bVoice);
    profile->save();
}

void Setting::HelpBtnEvent() {
    ScreenParts::playSound(ScreenParts::kBackSound);
    openPage(kPageHelp);
}

void Setting::AboutBtnEvent() {
    ScreenParts::playSound(ScreenParts::kBackSound);
    openPage(kPageAbout);
}

// Any page other than kPageHelp is treated as about. The option buttons sit under "set", so hiding
// it keeps a second page from being opened over the first.
void Setting::openPage(int page) {
    m_nShowPage = page;
    ScreenParts::setShown(m_pRootNode, page == kPageHelp ? "help" : "about", true);
    ScreenParts::setShown(m_pRootNode, "set", false);
    // The Java side never answers either request, so the page keeps its layout's text; an
    // answer would come after this screen may have closed, hence the handle.
    Handle handle = getHandle();
    // The page is captured by value, so an answer goes to the label it was requested for even if
    // m_nShowPage has changed since. A null text leaves the label as it is.
    auto show = [handle, page](const char* text) {
        auto* screen = static_cast<Setting*>(handle.get());
        engine::Text* label = screen ? (page == kPageHelp ? screen->m_pHelpText : screen->m_pAboutText) : nullptr;
        if (label && text) label->setString(text);
    };
    if (page == kPageHelp)
        GameWorld::shared()->getHelp(show);
    else
        GameWorld::shared()->getAbout(show);
}
