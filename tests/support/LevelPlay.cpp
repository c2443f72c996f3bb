#include "support/LevelPlay.h"

#include <iterator>

namespace testsupport {

namespace {

constexpr long kDialogueTaps = 7;  // a tap every 50 frames reads the "start" dialogue
constexpr long kDialogueFrom = 4;
constexpr long kDialogueEvery = 50;
constexpr long kTrialOfferKeys[] = {600, 640, 700};  // the back key takes a trial offer
constexpr long kHoldFrom = 800;  // stick right and fire, pressed again every period
constexpr long kPeriod = 600;
// Each period ends with the stick to the left for a while: what came up behind, or hovers off
// the screen, comes into reach. The looks back differ so that some reach far.
constexpr long kLooksBack[] = {90, 280, 90, 450};
constexpr long kSkillsFrom = 810;  // both skill keys, again and again (cool-downs)
constexpr long kSkillEvery = 120;
constexpr long kSkillGap = 5;
constexpr long kScreenTapsFrom = 900;  // the revival prompt's repair and the result's next
constexpr long kScreenTapEvery = 240;

constexpr const char* kPayRevival = "tap Resurrection/scene_fuhuojiemian/Node_1/Button_2";
constexpr const char* kRefuseRevival = "tap Resurrection/scene_fuhuojiemian/Button_2";
constexpr const char* kResultNext = "tap Settlement/scene_ui_chenggong/button/Button_2_0";

}  // namespace

std::string LevelPlay::mapChapter(int chapter) {
    return "tap ChapterSelect/scene_dadiyun/ScrollView_1/Button_" + std::to_string(chapter);
}

std::vector<std::string> LevelPlay::commandsAt(long frame, const Choices& choices) {
    std::vector<std::string> out;
    if (frame >= kDialogueFrom && frame < kDialogueFrom + kDialogueEvery * kDialogueTaps &&
        (frame - kDialogueFrom) % kDialogueEvery == 0)
        out.push_back("tap 427 240");
    if (choices.takeOffers)
        for (long at : kTrialOfferKeys)
            if (frame == at) out.push_back("key back");
    if (frame >= kHoldFrom) {
        const long period = (frame - kHoldFrom) / kPeriod;
        const long inPeriod = (frame - kHoldFrom) % kPeriod;
        if (inPeriod == 0) {
            out.push_back("down 1 160 80");
            out.push_back("down 2 770 70");
        }
        const long lookBack = kLooksBack[static_cast<std::size_t>(period) % std::size(kLooksBack)];
        if (inPeriod == kPeriod - lookBack) out.push_back("move 1 60 80");
    }
    if (frame >= kSkillsFrom) {
        const long inCycle = (frame - kSkillsFrom) % kSkillEvery;
        if (inCycle == 0) out.push_back("key o");
        if (inCycle == kSkillGap) out.push_back("key p");
    }
    if (frame >= kScreenTapsFrom) {
        const long inCycle = (frame - kScreenTapsFrom) % kScreenTapEvery;
        if (inCycle == 0) out.push_back(choices.payRevivals ? kPayRevival : kRefuseRevival);
        if (inCycle == kScreenTapEvery / 2) out.push_back(kResultNext);
    }
    return out;
}

}  // namespace testsupport
