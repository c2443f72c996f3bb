/*
 * Filters sound names that come from content and hands accepted ones to MusicHelper as one-shot
 * effects. play checks the name itself, so callers need not call isSafeName first; its true means
 * the request was passed on, even while effects are off.
 */
#include "shell/SoundCue.h"

#include "shell/MusicHelper.h"
#include "engine/base/Log.h"

bool SoundCue::isSoundCue(const std::string& eventName) {
    return eventName.find(".mp3") != std::string::npos;
}

bool SoundCue::isSafeName(const std::string& eventName) {
    static const std::string kSuffix = ".mp3";
    // The name ".mp3" alone has nothing before the suffix and is refused.
    if (eventName.size() <= kSuffix.size()) return false;
    if (eventName.compare(eventName.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0) return false;
    if (eventName.find('/') != std::string::npos) return false;
    if (eventName.find('\\') != std::string::npos) return false;
    if (eventName.find("..") != std::string::npos) return false;
    // A zero byte would end the name early wherever it is read as a C string.
    if (eventName.find('\0') != std::string::npos) return false;
    return true;
}

bool SoundCue::play(const std::string& eventName) {
    if (!isSafeName(eventName)) {
        engine::log("sound cue ignored: [%s] is not a bare .mp3 name", eventName.c_str());
        return false;
    }
    MusicHelper::shared()->playEffect(eventName, false);
    return true;
}
