/*
 * Sorts sound effect file names into three lists by category and has the audio engine preload or
 * unload one list at a time. MusicInfo has to run first: the load and unload calls walk whatever
 * the lists hold, and do nothing while they are empty.
 */
#include "MusicHelper.h"

#include "engine/audio/AudioEngine.h"

namespace {

void preloadAll(const std::vector<std::string>& names) {
    for (const std::string& name : names) engine::AudioEngine::getInstance()->preloadEffect(MusicHelper::kAudioFolder + name);
}

void unloadAll(const std::vector<std::string>& names) {
    for (const std::string& name : names) engine::AudioEngine::getInstance()->unloadEffect(MusicHelper::kAudioFolder + name);
}

}  // namespace

MusicHelper* MusicHelper::s_instance = nullptr;

MusicHelper* MusicHelper::shared() {
    if (!s_instance) s_instance = new MusicHelper();
    return s_instance;
}

void MusicHelper::purgeShared() {
    // Deleting null does nothing, so a purge before first use is harmless. With the pointer
    // cleared, the next shared() builds a new instance whose lists are empty until MusicInfo fills
    // them again.
    delete s_instance;
    s_instance = nullptr;
}

void MusicHelper::MusicInfo(const std::map<std::string, std::string>& table) {
    for (const auto& [file, category] : table) {
        if (category == "GAME") m_vGameEffects.push_back(file);
        else if (category == "UI") m_vUIEffects.push_back(file);
        else if (category == "COMMON") m_vCommonEffects.push_back(file);
    }
}

void MusicHelper::loadUIEffect() { preloadAll(m_vUIEffects); }
void MusicHelper::loadGAMEEffect() { preloadAll(m_vGameEffects); }
void MusicHelper::loadCOMMONEffect() { preloadAll(m_vCommonEffects); }
void MusicHelper::unLoadUIEffect() { unloadAll(m_vUIEffects); }
void MusicHelper::unLoadGAMEEffect() { unloadAll(m_vGameEffects); }
void MusicHelper::unLoadCOMMONEffect() { unloadAll(m_vCommonEffects); }
