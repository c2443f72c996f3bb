#pragma once

#include <string>
#include <vector>

namespace testsupport {

// The chapters' way of playing a level, as host script commands by the frame since the level's
// scene came in: the "start" dialogue read by taps, trial offers taken with the back key, the
// stick to the right and fire held and pressed again every period, each period ending with a
// look back (the stick to the left, some far), both skills again and again (cool-downs), and
// the revival prompt's and the result screen's buttons tapped now and then. The chapters' run
// and the soak's player share it.
class LevelPlay {
public:
    struct Choices {
        bool takeOffers = true;   // the back key at the trial offers' frames
        bool payRevivals = true;  // the revival prompt's repair; else its way back (refused)
    };

    // The way from the title to a level, as the chapters' player taps it: the title's start,
    // the hub's start, the chapter on the map, the briefing's start; and on the way energy
    // bought back on the map and a broken vehicle repaired at the prompt.
    static constexpr const char* kTitleStart = "tap MainCover/scene_ui_fengmian/Button_8";
    static constexpr const char* kHubOffer = "tap ShowCastView/scene_zhunbeitishi/Node_1/Button_1";
    static constexpr const char* kHubStart = "tap SelectRole/scene_ui_zhujiemian/kaishi";
    static constexpr const char* kBuyEnergy = "tap AddStrength/scene_buchongtili/button/goumai";
    static constexpr const char* kBriefingStart = "tap StartGame/scene_ui_kaishi/button/Button_1";
    static constexpr const char* kPayRepair = "tap RepairPrompt/scene_xiufutishi/Node_1/Button_2_8";
    // "tap ChapterSelect/scene_dadiyun/ScrollView_1/Button_<chapter>"
    static std::string mapChapter(int chapter);

    // The commands to send just before frame `frame` of the level (1 the frame its scene came
    // in is followed by), in the order the chapters' script lists them.
    static std::vector<std::string> commandsAt(long frame, const Choices& choices);
};

}  // namespace testsupport
