// The pond's caustic light: the projector's set-up from the pond's values and
// its drawing every frame while the caustics are on.
#include "Lotavane/Lotavane/Lotavane.h"

#include <OgreCamera.h>
#include <OgreEntity.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Lotavane3D
{
namespace
{
// How far a koi's body reaches beyond the space its path keeps to.
constexpr float kKoiReach = 100.0f;
constexpr float kFarAway = 1.0e6f;
}

void CLotavane::InitCaustic()
{
    const int width = static_cast<int>(Parameter("Caustic.TextureWidth"));
    const int height = static_cast<int>(Parameter("Caustic.TextureHeight"));
    const float brightStep = Parameter("Caustic.BrightStep");
    const float brightStart = Parameter("Caustic.BrightStart");
    m_caustic.Init(width, height, brightStart, brightStep, sceneManager);
    m_caustic.projectionHeight = Parameter("Caustic.ProjectionHeight");
    m_caustic.projectionWidth = Parameter("Caustic.ProjectionWidth");
    m_caustic.normalScale = Parameter("Caustic.NormalScale");
    m_caustic.attenuationEnd = Parameter("Fog.Caustic.End");
    m_caustic.attenuationStart = Parameter("Fog.Caustic.Start");
    m_caustic.ApplyAttenuation();
    AddParameterLink("Caustic.Bright", [this](float bright) {
        const float grey = bright > 0.0f ? 0.25f : 0.5f;
        m_caustic.SetBaseColour(grey, grey, grey, 1.0f);
    });
    // The water is drawn into the caustic texture too.
    m_water.extraVisibilityFlags = m_caustic.CausticFlag();
}

void CLotavane::UpdateCaustic()
{
    // Read once: the frame looks nothing up.
    if (!m_causticValuesRead)
    {
        m_causticRefraction = Parameter("Caustic.Refraction");
        m_causticBottomHeight = Parameter("Caustic.BottomHeight");
        m_causticMipmapBias = Parameter("Caustic.MipMapLodBias");
        m_causticTargetZ = Parameter("Caustic.CameraTargetZ");
        m_causticValuesRead = true;
    }
    if (!m_caustic.IsInitialised())
        return;
    SetCausticReaders();
    m_caustic.refraction = m_causticRefraction;
    m_caustic.bottomHeight = m_causticBottomHeight;
    m_caustic.SetMipmapBias(m_causticMipmapBias);
    const Ogre::Vector3& centre = m_water.FootprintCentre();
    m_caustic.Render(Ogre::Vector3(centre.x, centre.y, m_causticTargetZ), m_water.WaterEntity(),
                     m_water.UploadedSurface(), &m_water);
}

void CLotavane::SetCausticReaders()
{
    // Between the floor and the top of where the koi swim: the pond's own
    // receivers, the koi's space and any koi body standing still.
    float lowest = std::numeric_limits<float>::max(), highest = std::numeric_limits<float>::lowest();
    const auto span = [&lowest, &highest](float low, float high) {
        lowest = std::min(lowest, low);
        highest = std::max(highest, high);
    };
    for (const auto& list : m_underwaterEntities)
        for (const Ogre::Entity* entity : list)
        {
            const Ogre::AxisAlignedBox& box = entity->getWorldBoundingBox(true);
            if (box.isFinite())
                span(box.getMinimum().z, box.getMaximum().z);
        }
    if (m_aquaSystem && !m_aquaSystem->volumes.empty())
    {
        const size_t volume = std::min<size_t>(m_currentCameraIndex, m_aquaSystem->volumes.size() - 1);
        const Ogre::AxisAlignedBox& region = m_aquaSystem->volumes[volume].Region();
        span(region.getMinimum().z - kKoiReach, region.getMaximum().z + kKoiReach);
    }
    for (const Ogre::Entity* koi : m_causticKoi)
    {
        // A koi that swims stays in its space; one set aside stands far off.
        const Ogre::AxisAlignedBox& box = koi->getWorldBoundingBox(true);
        if (box.isFinite() && std::fabs(box.getCenter().z) < kFarAway)
            span(box.getMinimum().z, box.getMaximum().z);
    }
    std::vector<const Ogre::Camera*> readers = {camera};
    if (m_currentCamera && m_currentCamera != camera)
        readers.push_back(m_currentCamera);
    m_caustic.SetReaders(lowest <= highest ? readers : std::vector<const Ogre::Camera*>(), lowest, highest);
}
}
