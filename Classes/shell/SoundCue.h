#pragma once

#include <string>

// Sound cues named by content: skeleton events and timeline frame events whose name contains
// ".mp3". The name comes from an asset file, so only a bare file name is played (from
// "audio/" through MusicHelper); a name with a path separator or ".." is ignored with a log
// line, so content cannot reach files outside the sound folder.
class SoundCue {
public:
    SoundCue() = delete;

    // The event is a sound cue: its name contains ".mp3".
    static bool isSoundCue(const std::string& eventName);
    // A bare file name ending in ".mp3", with no '/', '\\' or "..".
    static bool isSafeName(const std::string& eventName);
    // Plays the cue once as an effect when its name is safe; logs and ignores it otherwise.
    // Returns whether it was played.
    static bool play(const std::string& eventName);
};
