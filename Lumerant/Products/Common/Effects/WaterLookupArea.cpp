#include "Common/Effects/WaterLookupArea.h"

#include <BoxInView.h>

#include <OgreAxisAlignedBox.h>
#include <OgreMatrix4.h>
#include <OgreRenderSystem.h>
#include <OgreRoot.h>
#include <OgreViewport.h>

#include <algorithm>
#include <cmath>

namespace
{
// Texels around a look-up that it may read: the neighbour a bilinear look-up
// blends in, and one more for the rounding of the interpolated position.
constexpr float kFilterTexels = 2.0f;

float Clamp(float value)
{
    return std::clamp(value, -1.0f, 1.0f);
}
}

WaterLookupArea::WaterLookupArea(float left, float right, float bottom, float top)
    : m_Left(left)
    , m_Right(right)
    , m_Bottom(bottom)
    , m_Top(top)
{
}

WaterLookupArea WaterLookupArea::Of(const Ogre::AxisAlignedBox& surface, const Ogre::Matrix4& viewProjection,
                                    float shift, unsigned width, unsigned height)
{
    ProjectedBox seen;
    if (!ProjectBox(viewProjection, surface, seen) || width == 0 || height == 0)
        return WaterLookupArea();
    // Texture coordinates run half as far as device coordinates.
    const float across = 2.0f * (std::fabs(shift) + kFilterTexels / static_cast<float>(width));
    const float up = 2.0f * (std::fabs(shift) + kFilterTexels / static_cast<float>(height));
    return WaterLookupArea(Clamp(seen.left - across), Clamp(seen.right + across), Clamp(seen.bottom - up),
                           Clamp(seen.top + up));
}

WaterLookupArea WaterLookupArea::OfTexture(const Ogre::FloatRect& area)
{
    return WaterLookupArea(Clamp(area.left * 2.0f - 1.0f), Clamp(area.right * 2.0f - 1.0f),
                           Clamp(1.0f - area.bottom * 2.0f), Clamp(1.0f - area.top * 2.0f));
}

Ogre::FloatRect WaterLookupArea::TextureArea() const
{
    return Ogre::FloatRect((m_Left + 1.0f) * 0.5f, (1.0f - m_Top) * 0.5f, (m_Right + 1.0f) * 0.5f,
                           (1.0f - m_Bottom) * 0.5f);
}

WaterLookupArea WaterLookupArea::Joined(const WaterLookupArea& other) const
{
    return WaterLookupArea(std::min(m_Left, other.m_Left), std::max(m_Right, other.m_Right),
                           std::min(m_Bottom, other.m_Bottom), std::max(m_Top, other.m_Top));
}

bool WaterLookupArea::MayShow(const Ogre::AxisAlignedBox& bounds, const Ogre::Matrix4& viewProjection) const
{
    ProjectedBox seen;
    if (!ProjectBox(viewProjection, bounds, seen))
        return true;
    return seen.right >= m_Left && seen.left <= m_Right && seen.top >= m_Bottom && seen.bottom <= m_Top;
}

bool WaterLookupArea::IsWhole() const
{
    return m_Left <= -1.0f && m_Right >= 1.0f && m_Bottom <= -1.0f && m_Top >= 1.0f;
}

void WaterLookupArea::BeginDrawing(Ogre::Viewport* viewport) const
{
    Ogre::RenderSystem* renderSystem = Ogre::Root::getSingleton().getRenderSystem();
    // The render system sets its scissor box to a viewport it switches to:
    // the viewport comes first, and the draws find it set.
    renderSystem->_setViewport(viewport);
    if (!IsWhole())
        renderSystem->setScissorTest(true, Pixels(viewport->getActualWidth(), viewport->getActualHeight()));
}

void WaterLookupArea::EndDrawing()
{
    Ogre::Root::getSingleton().getRenderSystem()->setScissorTest(false);
}

Ogre::Rect WaterLookupArea::Pixels(unsigned width, unsigned height) const
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const auto pixel = [](float value, float size) {
        return static_cast<long>(std::clamp(value, 0.0f, size));
    };
    return Ogre::Rect(pixel(std::floor((m_Left + 1.0f) * 0.5f * w), w), pixel(std::floor((1.0f - m_Top) * 0.5f * h), h),
                      pixel(std::ceil((m_Right + 1.0f) * 0.5f * w), w),
                      pixel(std::ceil((1.0f - m_Bottom) * 0.5f * h), h));
}
