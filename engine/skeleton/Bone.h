#pragma once

#include <string>

#include "engine/base/AffineTransform.h"

// A bone of one skeleton node: its current local pose and, after the node's last update, its
// transform in node space (the skeleton's own space, y up, before the node's position, scale
// and rotation). Angles in degrees counter-clockwise; lengths as BoneData's.
//
// The local pose is what animations key: each update sets a keyed value to setup plus key
// (rotation, translation) or setup times key (scale). A value no playing animation keys keeps
// what it was last given, so a game may turn a bone itself. World values follow local ones at
// the node's next update (or setToSetupPose).
namespace engine::skel {

struct BoneData;

class Bone {
public:
    Bone(BoneData* data, Bone* parent) : m_data(data), m_parent(parent) { setToSetupPose(); }

    // The setup data, shared by every node of the same file; never null.
    BoneData* getData() const { return m_data; }
    const std::string& getName() const;
    // Null for a root bone.
    Bone* getParent() const { return m_parent; }

    float getX() const { return m_pose.x; }
    float getY() const { return m_pose.y; }
    void setX(float x) { m_pose.x = x; }
    void setY(float y) { m_pose.y = y; }
    // Relative to the parent bone.
    float getRotation() const { return m_pose.rotation; }
    void setRotation(float degrees) { m_pose.rotation = degrees; }
    float getScaleX() const { return m_pose.scaleX; }
    float getScaleY() const { return m_pose.scaleY; }
    void setScaleX(float s) { m_pose.scaleX = s; }
    void setScaleY(float s) { m_pose.scaleY = s; }
    float getShearX() const { return m_pose.shearX; }
    float getShearY() const { return m_pose.shearY; }

    // Node space, as of the last world update.
    const AffineTransform& getWorldTransform() const { return m_world; }
    float getWorldX() const { return m_world.tx; }
    float getWorldY() const { return m_world.ty; }
    // Direction of the bone's x axis in node space, degrees counter-clockwise in (-180, 180].
    float getWorldRotation() const;

    void setToSetupPose();
    // Parent world transform, then this bone's local pose. Parents update first.
    void updateWorldTransform();

private:
    BoneData* m_data;  // weak: the node retains the data
    Bone* m_parent;    // weak: the node owns every bone
    // The local pose; the order is the one the local transform cache compares.
    struct Pose {
        float x = 0.f, y = 0.f, rotation = 0.f;
        float scaleX = 1.f, scaleY = 1.f, shearX = 0.f, shearY = 0.f;
    };
    Pose m_pose;
    // The local transform and the pose it was made from: a bone whose pose nothing changed
    // since (one no timeline keys, a held key) skips turning its axes again. Bit for bit, so the
    // cache gives exactly what a fresh computation would.
    Pose m_localMadeFrom;
    bool m_localValid = false;
    AffineTransform m_local;
    AffineTransform m_world;
};

}  // namespace engine::skel
