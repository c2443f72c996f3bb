/*
 * Plays one background track and short effects through the engine's audio singleton, putting the
 * audio folder before the bare file names callers pass. MusicInfo sorts the sound table into three
 * lists by category, and has to run before the load and unload calls, which otherwise walk empty
 * lists. Looping effects are remembered by bare name, so they can be stopped without their id.
 */
#include "shell/MusicHelper.h"

#include "engine/audio/AudioEngine.h"

namespace {

constexpr const char* kAudioFolder = "audio/";
constexpr int kNoEffect = -1;

std::string audioPath(const std::string& name) { return kAudioFolder + name; }

engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

}  // namespace

MusicHelper* MusicHelper::s_pInstance = nullptr;

MusicHelper* MusicHelper::shared() {
    if (!s_pInstance) s_pInstance = new MusicHelper();
    return s_pInstance;
}

void MusicHelper::purgeShared() {
    delete s_pInstance;
    s_pInstance = nullptr;
}

MusicHelper::~MusicHelper() {
    engine::AudioEngine::end();
    m_vGameEffects.clear();
}

void MusicHelper::playMusic(std::string name, bool loop) {
    const std::string path = audioPath(name);
    // The old track is released before the next is preloaded, so asking for the current one again
    // restarts it.
    unLoadMusic();
    loadMusic(path.c_str());
    audio()->playBackgroundMusic(path, loop);
}

void MusicHelper::stopMusic(bool release) { audio()->stopBackgroundMusic(release); }

void MusicHelper::unLoadMusic() { audio()->stopBackgroundMusic(true); }

void MusicHelper::loadMusic(const char* path) {
    if (path) audio()->preloadBackgroundMusic(path);
}

// Mutes by volume, not by pausing: the track runs on silently, and resumeMusic picks it up at a
// later point.
void MusicHelper::pauseMusic() { audio()->setBackgroundMusicVolume(0.f); }

void MusicHelper::resumeMusic() { audio()->setBackgroundMusicVolume(1.f); }

void MusicHelper::setMusicEnable(bool on) {
    if (on)
        resumeMusic();
    else
        pauseMusic();
}

int MusicHelper::playEffect(std::string name, bool loop) {
    int id = kNoEffect;
    if (m_bEffectPlay) id = static_cast<int>(audio()->playEffect(audioPath(name), loop, 1.f, 0.f, 1.f));
    // The first id stays: a name asked for while effects were off keeps -1 for good.
    if (loop) m_LoopEffects.emplace(name, id);
    return id;
}

void MusicHelper::stopEffect(std::string name) {
    auto it = m_LoopEffects.find(name);
    if (it != m_LoopEffects.end() && it->second != kNoEffect) audio()->stopEffect(static_cast<unsigned>(it->second));
}

void MusicHelper::stopEffect(int id) {
    // Drops the -1 that playEffect returns while effects are off; the cast would turn it into a
    // huge id.
    if (id >= 0) audio()->stopEffect(static_cast<unsigned>(id));
}

void MusicHelper::setEffectEnable(bool on) {
    // Silences running loops too; switching effects on again restarts none of them.
    if (!on) audio()->stopAllEffects();
    m_bEffectPlay = on;
}

void MusicHelper::MusicInfo(std::map<std::string, std::string> table) {
    for (const auto& [file, where] : table) {
        // Rows of another category are skipped silently. The lists only grow, so passing the same
        // table twice enters each name twice.
        if (where == "GAME")
            m_vGameEffects.push_back(file);
        else if (where == "UI")
            m_vUIEffects.push_back(file);
        else if (where == "COMMON")
            m_vCommonEffects.push_back(file);
    }
}

void MusicHelper::preloadList(const std::list<std::string>& names) {
    for (const auto& name : names) audio()->preloadEffect(audioPath(name));
}

void MusicHelper::unloadList(const std::list<std::string>& names) {
    for (const auto& name : names) audio()->unloadEffect(audioPath(name));
}

void MusicHelper::loadUIEffect() { preloadList(m_vUIEffects); }
void MusicHelper::loadGAMEEffect() { preloadList(m_vGameEffects); }
void MusicHelper::loadCOMMONEffect() { preloadList(m_vCommonEffects); }
void MusicHelper::unLoadUIEffect() { unloadList(m_vUIEffects); }
void MusicHelper::unLoadGAMEEffect() { unloadList(m_vGameEffects); }
void MusicHelper::unLoadCOMMONEffect() { unloadList(m_vCommonEffects); }
