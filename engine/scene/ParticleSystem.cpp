#include "engine/scene/ParticleSystem.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlistReader.h"
#include "engine/scene/ContentPath.h"
#include "engine/scene/CreateWith.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

namespace engine {

namespace {

enum class Read { Absent, Ok, Bad };

// The last parse of each particle file (by full path) with the text it was parsed from.
struct ParsedFile {
    std::string text;
    ValueMap dict;
};

std::map<std::string, ParsedFile>& parsedFiles() {
    static std::map<std::string, ParsedFile> files;
    return files;
}

// Tolerance of time comparisons (duration, particle life), seconds, as actions and timers use.
constexpr double kTimeEpsilon = 1e-5;

// A finite number under `key`: numbers as they are, text only when it is a whole number.
Read readNumber(const ValueMap& dict, const char* key, double* out) {
    const Value& v = valueForKey(dict, key);
    double d = 0.0;
    switch (v.getType()) {
        case Value::Type::None:
            return Read::Absent;
        case Value::Type::Int:
        case Value::Type::Float:
        case Value::Type::Double:
            d = v.asDouble();
            break;
        case Value::Type::String: {
            const std::string text = v.asString();
            const char* begin = text.c_str();
            char* end = nullptr;
            errno = 0;
            d = std::strtod(begin, &end);
            if (end == begin || *end != '\0' || errno == ERANGE) return Read::Bad;
            break;
        }
        default:
            return Read::Bad;
    }
    if (!std::isfinite(d)) return Read::Bad;
    *out = d;
    return Read::Ok;
}

// The number under `key` when it is present, finite and at least `min`; otherwise `fallback`,
// with a log line when the value was there but bad.
double numberOr(const ValueMap& dict, const char* key, double min, double fallback, const std::string& source) {
    double d = 0.0;
    const Read r = readNumber(dict, key, &d);
    if (r == Read::Absent) return fallback;
    if (r == Read::Bad || d < min) {
        log("ParticleSystem [%s]: \"%s\" is not a number of at least %g; using %g", source.c_str(), key, min,
            fallback);
        return fallback;
    }
    return d;
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    return createWith<ParticleSystem>([&](ParticleSystem* p) { return p->initWithFile(plistFile); });
}

ParticleSystem::~ParticleSystem() { safeRelease(m_texture); }

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(plistFile);
    if (path.empty()) {
        log("ParticleSystem: cannot find particle file [%s]", plistFile.c_str());
        return false;
    }
    // A shot's impact makes a system each time: the same text is parsed once.
    std::string text = files->getStringFromFile(plistFile);
    ParsedFile& parsed = parsedFiles()[path];
    if (parsed.dict.empty() || parsed.text != text) {
        parsed.dict = PlistReader::valueMapFromString(text, plistFile);
        parsed.text = std::move(text);
    }
    if (parsed.dict.empty()) {
        log("ParticleSystem: cannot read particle file [%s]", plistFile.c_str());
        return false;
    }
    return initWithDictionary(parsed.dict, plistFile);
}

bool ParticleSystem::initWithDictionary(const ValueMap& dict, const std::string& sourceName) {
    if (!Node::init()) return false;
    m_file = sourceName;

    // Duration: -1 (or any negative) is endless.
    double duration = 0.0;
    const Read r = readNumber(dict, "duration", &duration);
    if (r == Read::Bad) {
        log("ParticleSystem [%s]: \"duration\" is not a number; using 0", sourceName.c_str());
        duration = 0.0;
    }
    m_duration = (r == Read::Absent || duration < 0.0) ? kDurationInfinity : float(duration);

    double total = numberOr(dict, "maxParticles", 0.0, 0.0, sourceName);
    if (total > kMaxTotalParticles) {
        log("ParticleSystem [%s]: \"maxParticles\" %g capped at %u", sourceName.c_str(), total, kMaxTotalParticles);
        total = kMaxTotalParticles;
    }
    m_totalParticles = unsigned(total);
    m_life = float(numberOr(dict, "particleLifespan", 0.0, 0.0, sourceName));
    m_lifeVar = float(numberOr(dict, "particleLifespanVariance", 0.0, 0.0, sourceName));
    // Without a rate of its own, a file emits its whole budget once per particle life.
    const double defaultRate = m_life > 0.f ? double(m_totalParticles) / double(m_life) : 0.0;
    double rate = numberOr(dict, "emissionRate", 0.0, defaultRate, sourceName);
    // A rate past float range would read as infinite, and the emission counter would turn
    // inf - inf = NaN a frame later; so large a rate fills the system at once all the same.
    constexpr double kMaxEmissionRate = std::numeric_limits<float>::max();
    if (rate > kMaxEmissionRate) {
        log("ParticleSystem [%s]: \"emissionRate\" %g capped at %g", sourceName.c_str(), rate, kMaxEmissionRate);
        rate = kMaxEmissionRate;
    }
    m_emissionRate = float(rate);

    const double positionType = numberOr(dict, "positionType", 0.0, 0.0, sourceName);
    if (positionType == 1.0)
        m_positionType = PositionType::Relative;
    else if (positionType == 2.0)
        m_positionType = PositionType::Grouped;
    else if (positionType != 0.0)
        log("ParticleSystem [%s]: \"positionType\" %g is none of 0, 1, 2; using free", sourceName.c_str(), positionType);

    m_embeddedTexture = !valueForKey(dict, "textureImageData").asString().empty();
    const std::string named = valueForKey(dict, "textureFileName").asString();
    if (!named.empty()) {
        const std::string path = pathBesideContent(sourceName, named, "ParticleSystem");
        if (!path.empty()) {
            m_textureFile = path;
            // A picture may be embedded instead of shipped: only then is a missing file normal.
            if (!m_embeddedTexture || FileUtils::getInstance()->isFileExist(path))
                assignRetained(m_texture, TextureCache::getInstance()->addImage(path));
            if (!m_texture && !m_embeddedTexture)
                log("ParticleSystem [%s]: texture [%s] cannot be loaded; the particles show nothing",
                    sourceName.c_str(), path.c_str());
        }
    }
    resetSystem();
    return true;
}

void ParticleSystem::stopSystem() {
    m_active = false;
    m_emitCounter = 0.0;
}

void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0.0;
    m_emitCounter = 0.0;
    m_particles.clear();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    // 1. Age.
    for (float& left : m_particles) left -= dt;
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                     [](float left) { return left <= kTimeEpsilon; }),
                      m_particles.end());
    // 2. Emit.
    if (m_active && m_emissionRate > 0.f) {
        m_emitCounter += double(m_emissionRate) * double(dt);
        const double room = double(m_totalParticles) - double(m_particles.size());
        const double due = std::floor(m_emitCounter);
        const double emit = std::min(due, std::max(room, 0.0));
        m_particles.insert(m_particles.end(), std::size_t(emit), m_life);
        m_emitCounter -= due;  // a full system does not save up a burst
    }
    // 3. Time.
    if (m_active) {
        m_elapsed += dt;
        if (m_duration >= 0.f && m_elapsed + kTimeEpsilon >= m_duration) stopSystem();
    }
    // 4. Finished.
    if (!m_active && m_particles.empty() && m_autoRemoveOnFinish && getParent()) {
        retain();
        removeFromParentAndCleanup(true);
        autorelease();
    }
}

}  // namespace engine
