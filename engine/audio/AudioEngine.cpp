/*
 * Simulates playback as bookkeeping: a call is first added to the record, then the state it would
 * change is updated, so a request that fails still shows in the record. Music is one file name
 * with loop and pause flags, where an empty name means no track. Effects live in a map by id, and
 * only looping ones enter it. Names are checked through FileUtils before a preload or a play
 * stores them, while stopping, pausing and unloading need no file.
 */
#include "engine/audio/AudioEngine.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {
AudioEngine* s_instance = nullptr;
}

AudioEngine* AudioEngine::getInstance() {
    if (!s_instance) s_instance = new AudioEngine();
    return s_instance;
}

void AudioEngine::end() {
    delete s_instance;
    s_instance = nullptr;
}

// Returns a reference into m_calls for the caller to fill in; the next record or clearCalls may
// invalidate it, so use it at once and do not keep it.
AudioCall& AudioEngine::record(const char* op, const std::string& file, unsigned id) {
    AudioCall call;
    call.op = op;
    call.file = file;
    call.id = id;
    // At 2048 entries this erases the oldest 1025, and the push below brings the count to 1024.
    if (m_calls.size() >= 2 * kRecordedCalls)
        m_calls.erase(m_calls.begin(), m_calls.begin() + static_cast<std::ptrdiff_t>(m_calls.size() - kRecordedCalls + 1));
    m_calls.push_back(std::move(call));
    return m_calls.back();
}

bool AudioEngine::findFile(const char* op, const std::string& file) const {
    if (FileUtils::getInstance()->isFileExist(file)) return true;
    log("AudioEngine: %s: cannot find [%s]", op, file.c_str());
    return false;
}

void AudioEngine::setVolume(const char* op, float volume, float* target) {
    record(op).values = {volume};
    // NaN fails both comparisons of the clamp below and would be stored as the volume, so it is
    // turned away first.
    if (std::isnan(volume)) {
        log("AudioEngine: %s: ignored a volume that is not a number", op);
        return;
    }
    *target = volume < 0.f ? 0.f : (volume > 1.f ? 1.f : volume);
}

void AudioEngine::preloadBackgroundMusic(const std::string& file) {
    record("preloadBackgroundMusic", file);
    if (findFile("preloadBackgroundMusic", file)) m_preloadedMusic.insert(file);
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    record("playBackgroundMusic", file).loop = loop;
    // The old track stops whether or not the new one can start, as a player that is handed
    // a new source does.
    m_music.clear();
    m_musicLoop = false;
    m_musicPaused = false;
    if (!findFile("playBackgroundMusic", file)) return;
    m_music = file;
    m_musicLoop = loop;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    // The name is recorded and used for the erase before m_music is cleared, since it says which
    // track was stopped.
    record("stopBackgroundMusic", m_music).values = {releaseData ? 1.f : 0.f};
    if (releaseData) m_preloadedMusic.erase(m_music);
    m_music.clear();
    m_musicLoop = false;
    m_musicPaused = false;
}

void AudioEngine::pauseBackgroundMusic() {
    record("pauseBackgroundMusic", m_music);
    if (!m_music.empty()) m_musicPaused = true;
}

void AudioEngine::resumeBackgroundMusic() {
    record("resumeBackgroundMusic", m_music);
    m_musicPaused = false;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    setVolume("setBackgroundMusicVolume", volume, &m_musicVolume);
}

void AudioEngine::preloadEffect(const std::string& file) {
    record("preloadEffect", file);
    if (findFile("preloadEffect", file)) m_preloadedEffects.insert(file);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                 float gain) {
    AudioCall& call = record("playEffect", file);
    call.loop = loop;
    call.values = {pitch, pan, gain};
    // On a missing file the record keeps id 0, and no id is used up.
    if (!findFile("playEffect", file)) return 0;
    const unsigned id = m_nextEffectId++;
    if (m_nextEffectId == 0) m_nextEffectId = 1;  // 0 stays "nothing plays"
    call.id = id;
    if (loop) m_looping[id] = LoopingEffect{file, false};
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    record("stopEffect", std::string(), id);
    m_looping.erase(id);
}

void AudioEngine::stopAllEffects() {
    record("stopAllEffects");
    m_looping.clear();
}

void AudioEngine::setEffectPaused(const char* op, unsigned id, bool paused) {
    record(op, std::string(), id);
    auto it = m_looping.find(id);
    if (it != m_looping.end()) it->second.paused = paused;
}

void AudioEngine::pauseEffect(unsigned id) { setEffectPaused("pauseEffect", id, true); }

void AudioEngine::resumeEffect(unsigned id) { setEffectPaused("resumeEffect", id, false); }

void AudioEngine::pauseAllEffects() {
    record("pauseAllEffects");
    for (auto& entry : m_looping) entry.second.paused = true;
}

void AudioEngine::resumeAllEffects() {
    record("resumeAllEffects");
    for (auto& entry : m_looping) entry.second.paused = false;
}

void AudioEngine::unloadEffect(const std::string& file) {
    record("unloadEffect", file);
    m_preloadedEffects.erase(file);
    // erase returns the iterator after the removed entry, so the loop never steps from an invalid
    // one. Several ids may loop the same file, so the whole map is walked.
    for (auto it = m_looping.begin(); it != m_looping.end();)
        it = it->second.file == file ? m_looping.erase(it) : std::next(it);
}

void AudioEngine::setEffectsVolume(float volume) {
    setVolume("setEffectsVolume", volume, &m_effectsVolume);
}

}  // namespace engine
