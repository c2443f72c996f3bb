#pragma once

#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

// A particle emitter read from a property-list particle file (keys in
// engine/scene/FORMATS.md). Headless: particles are not moved or drawn; the system only
// counts them so that it knows whether it is still alive.
//
// Each frame while the system runs in the scene (its update, scheduled when it enters):
//   1. living particles age by dt; those at the end of their life die (within 1e-5 s);
//   2. while active, particles are emitted at the emission rate, up to the total;
//   3. time counts; once the duration is over (unless endless; within 1e-5 s, so a 0.5 s
//      system emits for exactly 30 frames of 1/60 s) the system stops emitting;
//   4. a stopped system with no particle left that auto-removes itself leaves its parent with
//      cleanup. It stays alive until the frame's pool drain, since its update is still running.
// Each particle lives exactly the file's mean life (the variance is read but not applied), so
// runs are deterministic.
class ParticleSystem : public Node {
public:
    enum class PositionType {
        Free,      // particles stay where they were emitted when the emitter moves
        Relative,  // particles follow the emitter's parent
        Grouped,   // particles follow the emitter itself
    };
    static constexpr float kDurationInfinity = -1.f;
    // More particles than this in a file are taken as corrupt and capped.
    static constexpr unsigned kMaxTotalParticles = 100000;

    // Autoreleased; null after a log line when the file is missing or is not a dictionary.
    // Bad values are logged one by one and replaced by safe ones.
    static ParticleSystem* create(const std::string& plistFile);
    bool initWithFile(const std::string& plistFile);
    // `sourceName` names the dictionary in log lines and places the texture it names.
    bool initWithDictionary(const ValueMap& dict, const std::string& sourceName);
    ~ParticleSystem() override;

    // Seconds the system emits for; kDurationInfinity (any negative value) for ever.
    float getDuration() const { return m_duration; }
    void setDuration(float seconds) { m_duration = seconds; }
    unsigned getTotalParticles() const { return m_totalParticles; }
    void setTotalParticles(unsigned total) { m_totalParticles = total; }
    // Particles per second.
    float getEmissionRate() const { return m_emissionRate; }
    void setEmissionRate(float perSecond) { m_emissionRate = perSecond; }
    // Seconds a particle lives, and the file's spread around it.
    float getLife() const { return m_life; }
    void setLife(float seconds) { m_life = seconds; }
    float getLifeVar() const { return m_lifeVar; }
    PositionType getPositionType() const { return m_positionType; }
    void setPositionType(PositionType type) { m_positionType = type; }
    bool isAutoRemoveOnFinish() const { return m_autoRemoveOnFinish; }
    void setAutoRemoveOnFinish(bool on) { m_autoRemoveOnFinish = on; }

    // Emission stops at once; living particles die out on their own.
    void stopSystem();
    // Kills every particle and emits again from the start.
    void resetSystem();
    bool isActive() const { return m_active; }
    unsigned getParticleCount() const { return unsigned(m_particles.size()); }
    // Seconds since the system started (or was reset).
    float getElapsed() const { return float(m_elapsed); }

    const std::string& getFile() const { return m_file; }
    // The texture the file names, "" when none; null when it could not be loaded (an embedded
    // picture is not decoded either).
    const std::string& getTextureFile() const { return m_textureFile; }
    Texture* getTexture() const { return m_texture; }
    bool hasEmbeddedTexture() const { return m_embeddedTexture; }

    void onEnter() override;
    void update(float dt) override;

private:
    std::string m_file;
    float m_duration = kDurationInfinity;
    unsigned m_totalParticles = 0;
    float m_emissionRate = 0.f;
    float m_life = 0.f;
    float m_lifeVar = 0.f;
    PositionType m_positionType = PositionType::Free;
    bool m_autoRemoveOnFinish = false;

    bool m_active = true;
    double m_elapsed = 0.0;  // seconds
    double m_emitCounter = 0.0;     // particles owed by the emission rate, fractional
    std::vector<float> m_particles;  // seconds each living particle has left

    std::string m_textureFile;
    Texture* m_texture = nullptr;  // retained: released in the destructor
    bool m_embeddedTexture = false;
};

}  // namespace engine
