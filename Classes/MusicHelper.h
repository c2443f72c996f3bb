#pragma once

#include <map>
#include <string>
#include <vector>

// The game's sound player over the engine's audio engine. File names given to it are relative
// to "audio/". So far it holds the effect lists of the music table and preloads them.
class MusicHelper {
public:
    static constexpr const char* kAudioFolder = "audio/";

    // The instance, made on first use.
    static MusicHelper* shared();
    static void purgeShared();

    // Sorts the music table (file name -> "GAME", "UI" or "COMMON") into the three lists, in
    // ascending order of file name; other categories are ignored. Appends, never clears.
    void MusicInfo(const std::map<std::string, std::string>& table);

    // Preload or unload every effect of one list, in list order.
    void loadUIEffect();
    void loadGAMEEffect();
    void loadCOMMONEffect();
    void unLoadUIEffect();
    void unLoadGAMEEffect();
    void unLoadCOMMONEffect();

private:
    MusicHelper() = default;

    std::vector<std::string> m_vGameEffects;
    std::vector<std::string> m_vUIEffects;
    std::vector<std::string> m_vCommonEffects;

    static MusicHelper* s_instance;
};
