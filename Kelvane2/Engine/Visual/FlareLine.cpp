#include "FlareLine.h"

#include <algorithm>
#include <cmath>

namespace FlareLine
{
Ogre::Vector2 PointAt(const Ogre::Vector2& light, float width, float height, float position)
{
    return Ogre::Vector2((width - light.x) * position + (1.0f - position) * light.x,
                         (height - light.y) * position + (1.0f - position) * light.y);
}

float Angle(const Ogre::Vector2& light, int width, int height)
{
    const float kPi = 3.1415927f;
    float towardsX = light.x - float(width / 2);
    float towardsY = light.y - float(height / 2);
    const float length = std::sqrt(towardsX * towardsX + towardsY * towardsY);
    if (length > 0.0f)
    {
        towardsX /= length;
        towardsY /= length;
    }
    const float angle = std::asin(std::max(-1.0f, std::min(1.0f, -towardsX)));
    if (towardsY < 0.0f)
        return angle > 0.0f ? kPi - angle : -kPi - angle;
    return angle;
}
}
