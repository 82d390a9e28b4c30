#include "Monuments/Ostrevane/Ostrevane.h"

#include "Common/Effects/SunFlare.h"

#include <LensFlaresSystem.h>
#include <ProgramDefines.h>
#include <TuningControl.h>

#include <OgreSceneManager.h>
#include <OgreViewport.h>

Ostrevane::Ostrevane()
    : MonumentsBase("Ostrevane.SSS")
{
    m_UseFogController = true;
}

Ostrevane::~Ostrevane() = default;

bool Ostrevane::InitScene()
{
    InitBackgrounds();
    InitLandscapeLightmapTiling();
    InitLensFlares();
    AddProgramDefinesToMaterials("Material", "", "USE_TEXCOORD1.*", "");
    return true;
}

void Ostrevane::InitLensFlares()
{
    SunFlare::BillboardSettings sun;
    sun.entity = "Sun_bilboard";
    sun.renderQueue = kSunQueue;
    // The billboard's programs take "opacity" as they are.
    sun.opacityDefine = false;
    SunFlare::DressBillboard(sceneManager, *this, sun);

    m_LensFlares = SunFlare::CreateFlare(sceneManager, &tuning);
    if (!m_LensFlares)
        return;
    // The halo is tuned as the second flare of the scene's values files.
    tuning.SetParameter("LensFlares.Flare00.Size", GetParameter("LensFlares.Flare01.Size", 0.0f));
}

void Ostrevane::UpdateScene(const Ogre::FrameEvent& event)
{
    MonumentsBase::UpdateScene(event);
    if (m_LensFlares)
        m_LensFlares->Update(m_CurrentCamera);
}

void Ostrevane::renderQueueEnded(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& repeat)
{
    MonumentsBase::renderQueueEnded(queueGroupId, invocation, repeat);
    if (!m_LensFlares || queueGroupId != kFlareQueue || !IsDisplayViewport())
        return;
    SunFlare::DrawAfterQueue(m_LensFlares.get(), queueGroupId, kFlareQueue, m_CurrentCamera,
                             sceneManager->getCurrentViewport());
    ++m_FlareDraws;
}

Ogre::ColourValue Ostrevane::GetMountainFogColor()
{
    return GetFogColour();
}
