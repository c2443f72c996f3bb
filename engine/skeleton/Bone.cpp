#include "engine/skeleton/Bone.h"

#include <cmath>

#include "engine/skeleton/SkeletonData.h"

namespace engine::skel {

const std::string& Bone::getName() const { return m_data->name; }

float Bone::getWorldRotation() const { return radiansToDegrees(std::atan2(m_world.b, m_world.a)); }

void Bone::setToSetupPose() {
    m_x = m_data->x;
    m_y = m_data->y;
    m_rotation = m_data->rotation;
    m_scaleX = m_data->scaleX;
    m_scaleY = m_data->scaleY;
    m_shearX = m_data->shearX;
    m_shearY = m_data->shearY;
}

void Bone::updateWorldTransform() {
    // The x axis turns by rotation + shearX, the y axis by rotation + 90 + shearY; each is
    // stretched by its scale.
    const float ax = degreesToRadians(m_rotation + m_shearX);
    const float ay = degreesToRadians(m_rotation + 90.f + m_shearY);
    AffineTransform local{std::cos(ax) * m_scaleX, std::sin(ax) * m_scaleX,
                          std::cos(ay) * m_scaleY, std::sin(ay) * m_scaleY, m_x, m_y};
    m_world = m_parent ? local.concat(m_parent->m_world) : local;
}

}  // namespace engine::skel
