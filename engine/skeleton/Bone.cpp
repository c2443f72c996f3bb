/*
 * Turns a bone's local pose into its node-space transform, rebuilding the local matrix only when
 * the pose has changed. Setters and setToSetupPose touch the pose alone; m_world stays as it was
 * until updateWorldTransform runs.
 */
#include "engine/skeleton/Bone.h"

#include <cmath>
#include <cstring>

#include "engine/skeleton/SkeletonData.h"

namespace engine::skel {

const std::string& Bone::getName() const { return m_data->name; }

float Bone::getWorldRotation() const { return radiansToDegrees(std::atan2(m_world.b, m_world.a)); }

void Bone::setToSetupPose() {
    m_pose.x = m_data->x;
    m_pose.y = m_data->y;
    m_pose.rotation = m_data->rotation;
    m_pose.scaleX = m_data->scaleX;
    m_pose.scaleY = m_data->scaleY;
    m_pose.shearX = m_data->shearX;
    m_pose.shearY = m_data->shearY;
}

void Bone::updateWorldTransform() {
    // The flag covers the first call: a pose of plain defaults would already match m_localMadeFrom
    // although m_local was never computed.
    if (!m_localValid || std::memcmp(&m_pose, &m_localMadeFrom, sizeof m_pose) != 0) {
        // The x axis turns by rotation + shearX, the y axis by rotation + 90 + shearY; each is
        // stretched by its scale.
        const Pose& p = m_pose;
        const float ax = degreesToRadians(p.rotation + p.shearX);
        const float ay = degreesToRadians(p.rotation + 90.f + p.shearY);
        m_local = {std::cos(ax) * p.scaleX, std::sin(ax) * p.scaleX,
                   std::cos(ay) * p.scaleY, std::sin(ay) * p.scaleY, p.x, p.y};
        m_localMadeFrom = m_pose;
        m_localValid = true;
    }
    // Reads the parent's m_world as it stands, so a parent updated later would leave this bone a
    // pass behind.
    m_world = m_parent ? m_local.concat(m_parent->m_world) : m_local;
}

}  // namespace engine::skel
