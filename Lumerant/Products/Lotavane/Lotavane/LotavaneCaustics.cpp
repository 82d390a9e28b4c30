// The pond's caustic light: the projector's set-up from the pond's values and
// its drawing every frame while the caustics are on.
#include "Lotavane/Lotavane/Lotavane.h"

namespace Lotavane3D
{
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
    m_caustic.refraction = m_causticRefraction;
    m_caustic.bottomHeight = m_causticBottomHeight;
    m_caustic.SetMipmapBias(m_causticMipmapBias);
    const Ogre::Vector3& centre = m_water.FootprintCentre();
    m_caustic.Render(Ogre::Vector3(centre.x, centre.y, m_causticTargetZ), m_water.WaterEntity(),
                     m_water.UploadedSurface(), &m_water);
}
}
