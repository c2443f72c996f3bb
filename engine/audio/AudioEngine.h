#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

// The audio engine: one background-music track and any number of short effects. This backend
// is headless: it plays nothing and instead records every call, in order, and keeps the state
// a listener would hear, for tests and the host's run report.
//
// What "heard" means without sound data: there are no durations, so a track counts as playing
// (looped or not) until it is stopped or replaced, and an effect played once ends at once and
// keeps no state; only looping effects stay alive, until stopped or their file is unloaded.
// A file that FileUtils cannot find is logged and plays nothing (effect id 0, no music), but
// the call is still recorded. File names are kept as the caller gave them.
namespace engine {

// One recorded call. Fields that an operation does not take stay at their defaults.
struct AudioCall {
    std::string op;             // the method name: "playEffect", "stopBackgroundMusic", ...
    std::string file;           // the file asked for, as given; music stop/pause/resume: the
                                // track they acted on
    unsigned id = 0;            // the effect id returned (play) or addressed (stop, pause, ...)
    bool loop = false;          // play calls: the loop flag
    std::vector<float> values;  // playEffect: pitch, pan, gain; volume setters: the volume as
                                // asked; stopBackgroundMusic: releaseData as 1 or 0
};

class AudioEngine {
public:
    static AudioEngine* getInstance();
    // Destroys the instance with its state and record.
    static void end();

    // Music.
    void preloadBackgroundMusic(const std::string& file);
    // Replaces the track that plays (paused or not).
    void playBackgroundMusic(const std::string& file, bool loop = false);
    // With releaseData, the track's preloaded data is dropped too.
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    // 0..1; values outside are clamped, NaN is logged and ignored. Holds for later tracks too.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return m_musicVolume; }
    // A track is started and not paused.
    bool isBackgroundMusicPlaying() const { return !m_music.empty() && !m_musicPaused; }

    // Effects. Ids start at 1 and are not reused; 0 means nothing plays.
    void preloadEffect(const std::string& file);
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.f,
                        float pan = 0.f, float gain = 1.f);
    // Unknown ids and effects played once (already over) change nothing.
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseEffect(unsigned id);
    void pauseAllEffects();
    void resumeEffect(unsigned id);
    void resumeAllEffects();
    // Drops the file's preloaded data and stops its looping instances.
    void unloadEffect(const std::string& file);
    // 0..1; clamped like the music volume.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return m_effectsVolume; }

    // What a listener would hear.
    struct LoopingEffect {
        std::string file;
        bool paused = false;
    };
    const std::string& currentBackgroundMusic() const { return m_music; }  // "" when none
    bool isBackgroundMusicPaused() const { return !m_music.empty() && m_musicPaused; }
    bool isBackgroundMusicLooping() const { return !m_music.empty() && m_musicLoop; }
    // Looping effects alive, by id.
    const std::map<unsigned, LoopingEffect>& loopingEffects() const { return m_looping; }
    bool isMusicPreloaded(const std::string& file) const { return m_preloadedMusic.count(file) > 0; }
    bool isEffectPreloaded(const std::string& file) const {
        return m_preloadedEffects.count(file) > 0;
    }

    // The record of calls, oldest first. It holds the last kRecordedCalls calls at least, and
    // never twice as many: a run of hours would otherwise grow it without end. The older half
    // goes at once, so that a call costs the same on average.
    static constexpr std::size_t kRecordedCalls = 1024;
    const std::vector<AudioCall>& calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }

private:
    AudioEngine() = default;
    AudioCall& record(const char* op, const std::string& file = std::string(), unsigned id = 0);
    // Logs and returns false when FileUtils cannot find the file.
    bool findFile(const char* op, const std::string& file) const;
    void setVolume(const char* op, float volume, float* target);
    void setEffectPaused(const char* op, unsigned id, bool paused);

    std::vector<AudioCall> m_calls;
    std::string m_music;  // the started track, "" when none
    bool m_musicLoop = false;
    bool m_musicPaused = false;
    float m_musicVolume = 1.f;
    float m_effectsVolume = 1.f;
    unsigned m_nextEffectId = 1;
    std::map<unsigned, LoopingEffect> m_looping;
    std::set<std::string> m_preloadedMusic;
    std::set<std::string> m_preloadedEffects;
};

}  // namespace engine
