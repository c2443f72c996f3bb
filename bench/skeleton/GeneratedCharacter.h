#pragma once

// An 18-bone character as the skeletal editor's version 4 export would write it, built in
// code so the benchmarks need no outside file: a body chain (root, hip, torso, neck, head),
// two arms of three bones, two legs of three bones and a gun in the right hand. "run" (0.6 s,
// looping) keys the rotation of every bone but the root and the gun, and the translation and
// scale of the hip, torso and head: bezier curves on most keys, a few linear and stepped ones.
// It flashes its muzzle and blinks (slot attachment keys). "idle" breathes with the torso.

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJsonReader.h"

namespace benchskeleton {

struct BoneSpec {
    const char* name;
    const char* parent;  // null for the root
    float length, x, y, rotation;
    float swing;  // degrees either side that "run" turns the bone through; 0: not keyed
    float phase;  // radians: the right side swings half a stride after the left
};

constexpr BoneSpec kBones[] = {
    {"root", nullptr, 0, 0, 0, 0, 0, 0},
    {"hip", "root", 12, 0, 48, 90, 4, 0},
    {"torso", "hip", 30, 12, 0, 0, 6, 0},
    {"neck", "torso", 8, 30, 0, 0, 5, 0},
    {"head", "neck", 16, 8, 0, 0, 8, 0},
    {"arm_upper_l", "torso", 14, 26, 4, 180, 40, 0},
    {"arm_lower_l", "arm_upper_l", 12, 14, 0, 10, 30, 0},
    {"hand_l", "arm_lower_l", 5, 12, 0, 0, 15, 0},
    {"arm_upper_r", "torso", 14, 26, -4, 180, 40, 3.14159f},
    {"arm_lower_r", "arm_upper_r", 12, 14, 0, 10, 30, 3.14159f},
    {"hand_r", "arm_lower_r", 5, 12, 0, 0, 15, 3.14159f},
    {"gun", "hand_r", 20, 4, 0, -90, 0, 0},
    {"leg_upper_l", "hip", 20, -2, 4, 180, 35, 0},
    {"leg_lower_l", "leg_upper_l", 20, 20, 0, 0, 45, 0},
    {"foot_l", "leg_lower_l", 7, 20, 0, 90, 20, 0},
    {"leg_upper_r", "hip", 20, -2, -4, 180, 35, 3.14159f},
    {"leg_lower_r", "leg_upper_r", 20, 20, 0, 0, 45, 3.14159f},
    {"foot_r", "leg_lower_r", 7, 20, 0, 90, 20, 3.14159f},
};
constexpr int kBoneCount = sizeof kBones / sizeof kBones[0];

// Normalised control points (x, y of each inner point) of the easings an animator picks.
constexpr float kEasings[][4] = {
    {0.25f, 0.f, 0.75f, 1.f},    // ease in and out
    {0.42f, 0.f, 1.f, 1.f},      // ease in
    {0.f, 0.f, 0.58f, 1.f},      // ease out
    {0.3f, -0.3f, 0.7f, 1.3f},   // overshoot both ways
    {0.1f, 0.6f, 0.35f, 1.f},    // fast start
};
constexpr int kEasingCount = sizeof kEasings / sizeof kEasings[0];

class CharacterWriter {
public:
    std::string json() {
        m_out = "{\"skeleton\": {\"spine\": \"4.1.24\", \"width\": 80, \"height\": 120},\n\"bones\": [";
        for (int b = 0; b < kBoneCount; ++b) {
            const BoneSpec& s = kBones[b];
            add("%s{\"name\": \"%s\"", b ? ",\n" : "", s.name);
            if (s.parent) add(", \"parent\": \"%s\"", s.parent);
            add(", \"length\": %g, \"x\": %g, \"y\": %g, \"rotation\": %g}", s.length, s.x, s.y, s.rotation);
        }
        m_out += "],\n\"slots\": [";
        for (int b = 1; b < kBoneCount; ++b)
            add("%s{\"name\": \"%s\", \"bone\": \"%s\", \"attachment\": \"%s\"}", b > 1 ? ", " : "",
                kBones[b].name, kBones[b].name, kBones[b].name);
        m_out += ", {\"name\": \"hitbox\", \"bone\": \"torso\", \"attachment\": \"hitbox\"}"
                 ", {\"name\": \"muzzle\", \"bone\": \"gun\"}, {\"name\": \"eyes\", \"bone\": \"head\", \"attachment\": \"eyes_open\"}],\n";
        m_out += "\"skins\": [{\"name\": \"default\", \"attachments\": {";
        for (int b = 1; b < kBoneCount; ++b)
            add("\"%s\": {\"%s\": {\"x\": %g, \"width\": %g, \"height\": 10}}, ", kBones[b].name, kBones[b].name,
                kBones[b].length / 2, kBones[b].length + 4);
        m_out += "\"muzzle\": {\"flash\": {\"x\": 24, \"width\": 12, \"height\": 8}}, "
                 "\"eyes\": {\"eyes_open\": {\"x\": 10, \"width\": 6, \"height\": 3}, "
                 "\"eyes_shut\": {\"x\": 10, \"width\": 6, \"height\": 1}}, ";
        m_out += "\"hitbox\": {\"hitbox\": {\"type\": \"boundingbox\", \"vertexCount\": 4, "
                 "\"vertices\": [-10, -12, 34, -12, 34, 12, -10, 12]}}}}],\n";
        m_out += "\"events\": {\"step\": {\"int\": 1}},\n\"animations\": {\n";
        writeRun();
        m_out += ",\n";
        writeIdle();
        m_out += "}}\n";
        return m_out;
    }

private:
    template <class... A>
    void add(const char* format, A... args) {
        char buf[256];
        std::snprintf(buf, sizeof buf, format, args...);
        m_out += buf;
    }

    // The curve of a key towards the next: version 4 control points in absolute time and value,
    // one set of four per value. Every fifth key is linear, every seventh stepped.
    void curve(int key, float t0, float t1, const float* v0, const float* v1, int values) {
        if (key % 7 == 6) {
            m_out += ", \"curve\": \"stepped\"";
            return;
        }
        if (key % 5 == 4) return;
        m_out += ", \"curve\": [";
        for (int v = 0; v < values; ++v) {
            const float* e = kEasings[(key + v + m_easingShift) % kEasingCount];
            const float dt = t1 - t0, dv = v1[v] - v0[v];
            add("%s%g, %g, %g, %g", v ? ", " : "", t0 + e[0] * dt, v0[v] + e[1] * dv, t0 + e[2] * dt,
                v0[v] + e[3] * dv);
        }
        m_out += "]";
    }

    // `keys` keys over `duration`, the last equal to the first so the loop closes; `shape`
    // gives the values of key k.
    template <class Shape>
    void timeline(const char* name, int keys, float duration, int values, Shape shape, bool first) {
        add("%s\"%s\": [", first ? "" : ", ", name);
        for (int k = 0; k < keys; ++k) {
            const float t = duration * static_cast<float>(k) / static_cast<float>(keys - 1);
            const float tn = duration * static_cast<float>(k + 1) / static_cast<float>(keys - 1);
            float v[2], vn[2];
            shape(k % (keys - 1), v);
            shape((k + 1) % (keys - 1), vn);
            add("%s{\"time\": %g", k ? ", " : "", t);
            if (values == 1) add(", \"value\": %g", v[0]);
            else add(", \"x\": %g, \"y\": %g", v[0], v[1]);
            if (k + 1 < keys) curve(k, t, tn, v, vn, values);
            m_out += "}";
        }
        m_out += "]";
    }

    void writeRun() {
        constexpr float kDuration = 0.6f;
        constexpr int kKeys = 9;
        m_out += "\"run\": {\"bones\": {";
        for (int b = 0; b < kBoneCount; ++b) {
            const BoneSpec& s = kBones[b];
            if (s.swing == 0.f) continue;
            m_easingShift = b;
            add("%s\"%s\": {", m_out.back() == '{' ? "" : ",\n", s.name);
            timeline("rotate", kKeys, kDuration, 1, [&](int k, float* v) {
                v[0] = s.swing * std::sin(s.phase + 6.2831853f * static_cast<float>(k) / (kKeys - 1));
            }, true);
            if (b == 1 || b == 2 || b == 4) {  // hip, torso, head
                timeline("translate", kKeys, kDuration, 2, [&](int k, float* v) {
                    v[0] = 1.5f * std::cos(12.566371f * static_cast<float>(k) / (kKeys - 1));
                    v[1] = 3.f * std::fabs(std::sin(6.2831853f * static_cast<float>(k) / (kKeys - 1)));
                }, false);
                timeline("scale", 5, kDuration, 2, [&](int k, float* v) {
                    v[0] = 1.f + 0.04f * static_cast<float>(k % 2);
                    v[1] = 1.f - 0.03f * static_cast<float>(k % 2);
                }, false);
            }
            m_out += "}";
        }
        // The gun flashes twice a stride; the eyes blink once.
        m_out += "},\n\"slots\": {\"muzzle\": {\"attachment\": [{\"time\": 0.1, \"name\": \"flash\"}, "
                 "{\"time\": 0.15, \"name\": null}, {\"time\": 0.4, \"name\": \"flash\"}, {\"time\": 0.45, \"name\": null}]}, "
                 "\"eyes\": {\"attachment\": [{\"time\": 0.5, \"name\": \"eyes_shut\"}, {\"time\": 0.55, \"name\": \"eyes_open\"}]}}";
        m_out += ",\n\"events\": [{\"time\": 0.15, \"name\": \"step\"}, {\"time\": 0.45, \"name\": \"step\"}]}";
    }

    void writeIdle() {
        m_easingShift = 0;
        m_out += "\"idle\": {\"bones\": {\"torso\": {";
        timeline("scale", 3, 1.2f, 2, [](int k, float* v) { v[0] = 1.f; v[1] = 1.f + 0.02f * static_cast<float>(k); },
                 true);
        m_out += "}}}";
    }

    std::string m_out;
    int m_easingShift = 0;
};

// The region names the atlas of the character would list.
inline std::set<std::string> characterRegions() {
    std::set<std::string> regions;
    for (const BoneSpec& s : kBones) regions.insert(s.name);
    for (const char* name : {"flash", "eyes_open", "eyes_shut"}) regions.insert(name);
    return regions;
}

// Autoreleased data of the character, or null (the reader logs why).
inline engine::skel::SkeletonData* loadCharacter() {
    return engine::skel::SkeletonJsonReader::read(CharacterWriter().json(), "generated_runner.json",
                                                  "generated_runner.atlas", characterRegions(), 1.f);
}

}  // namespace benchskeleton
