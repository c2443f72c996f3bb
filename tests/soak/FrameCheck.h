#pragma once

#include <string>
#include <vector>

#include "support/SaveRecordBytes.h"

namespace soak {

// The soak's checks across frames and of what a frame showed, each "" when sound, else the
// fault as the failure line says it.
class FrameCheck {
public:
    // Why a frame may change a currency, a fragment count or the energy.
    struct Reasons {
        bool acted = false;        // a tap, key, finger, back key or video report reached the game
        bool levelEnded = false;   // a level was won, lost or left in this frame
        bool energyTimer = false;  // the energy timer may have ticked (one more energy)
    };

    // The profile from one frame to the next: the unlocked chapter, a chapter's best stars, a
    // vehicle's level and its "owned" flag never go down; coins, diamonds, fragments and energy
    // change only for one of `why`'s reasons (the energy timer: one energy up).
    static std::string progress(const testsupport::SaveRecordBytes& before, const testsupport::SaveRecordBytes& after,
                                const Reasons& why);
    // The screens shown, first entered first: the title, the hub and the chapter map only ever
    // first (one over another screen means that one was left behind), and no class twice.
    static std::string screens(const std::vector<std::string>& shown);
    // One line of the engine log (without "log: "): content that failed to load ("could not be
    // made", "is missing", "row ... skipped", "cannot open") and a save that failed or was
    // skipped ("file is NULL", "save skipped", "save record cannot be opened", "the bytes did
    // not reach the disk") are faults of the run.
    static std::string logLine(const std::string& line);
    // After a restart: the profile the game loaded against the last record written.
    static std::string loaded(const testsupport::SaveRecordBytes& profile, const std::vector<unsigned char>& written);
};

}  // namespace soak
