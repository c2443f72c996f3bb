#pragma once

#include <list>
#include <map>
#include <string>

// Every sound of the game goes through here. File names are relative to "audio/". One music
// track plays at a time; the music switch works by volume (a silenced track keeps running, so
// switching back on makes it audible where it stands); the effects switch stops and refuses
// effects. Looping effects are remembered by name so they can be stopped by name.
class MusicHelper {
public:
    static MusicHelper* shared();
    // Destroys the instance; the game never calls it (the host does, between in-process runs).
    static void purgeShared();
    // Ends the audio engine.
    ~MusicHelper();

    // --- music ---
    // Stops and frees the current track, preloads the new one and starts it. The volume last
    // set by setMusicEnable stays in force, so with music off the track runs silently.
    void playMusic(std::string name, bool loop);
    void stopMusic(bool release);
    // Stops the track and frees its data.
    void unLoadMusic();
    // `path` already carries "audio/".
    void loadMusic(const char* path);
    // Volume 0; the track keeps running.
    void pauseMusic();
    // Volume 1.
    void resumeMusic();
    void setMusicEnable(bool on);
    bool isMusicPlay() const { return m_bMusicPlay; }

    // --- effects ---
    // The engine's effect id, or -1 while effects are off. A looping request records the
    // first id asked for under the name (-1 when effects were off then).
    int playEffect(std::string name, bool loop);
    // Stops the looping effect remembered under `name`; unknown names stop nothing.
    void stopEffect(std::string name);
    // Negative ids stand for no effect and stop nothing.
    void stopEffect(int id);
    // Off stops every playing effect first; on stops nothing.
    void setEffectEnable(bool on);
    bool isEffectPlay() const { return m_bEffectPlay; }

    // --- effect lists, filled from the music table ---
    // Appends each file name to the list of its category ("GAME", "UI", "COMMON"); other
    // categories, also in another case, are ignored.
    void MusicInfo(std::map<std::string, std::string> table);
    void loadUIEffect();
    void loadGAMEEffect();
    void loadCOMMONEffect();
    void unLoadUIEffect();
    void unLoadGAMEEffect();
    void unLoadCOMMONEffect();

    const std::list<std::string>& getGameEffects() const { return m_vGameEffects; }
    const std::list<std::string>& getUIEffects() const { return m_vUIEffects; }
    const std::list<std::string>& getCommonEffects() const { return m_vCommonEffects; }
    const std::map<std::string, int>& getLoopEffects() const { return m_LoopEffects; }

private:
    MusicHelper() = default;
    MusicHelper(const MusicHelper&) = delete;
    MusicHelper& operator=(const MusicHelper&) = delete;

    static void preloadList(const std::list<std::string>& names);
    static void unloadList(const std::list<std::string>& names);

    static MusicHelper* s_pInstance;

    std::list<std::string> m_vGameEffects;
    std::list<std::string> m_vUIEffects;
    std::list<std::string> m_vCommonEffects;
    bool m_bMusicPlay = true;   // never changed: the music switch goes through the volume
    bool m_bEffectPlay = true;
    std::map<std::string, int> m_LoopEffects;  // name without "audio/" -> first engine id
};
