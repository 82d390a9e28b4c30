#include "Braziel/Flames/CFlame.h"

#include <CNoiseRotation.h>
#include <PerlinNoise.h>

#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Braziel3D
{
namespace
{
const float kHalfPi = 1.5707964f;
// Every started flame of the process moves its size noise on by this much.
const float kSeedStep = 100.0f;
float s_FlameSeed = 0.0f;

Ogre::Pass* FirstPass(const Ogre::MaterialPtr& material)
{
    return material->getTechnique(0)->getPass(0);
}
}

CFlame::CFlame(Ogre::SceneManager* sceneManager, Ogre::Entity* entity)
    : m_SceneManager(sceneManager)
    , m_NoiseRotation(std::make_unique<CNoiseRotation>())
    , m_Node(entity->getParentSceneNode())
    , m_Entity(entity)
{
    m_NoiseRotation->m_Enabled = false;
    if (!m_Node)
        return;
    // The noise turns the node away from the orientation it has now.
    m_Node->setInitialState();
    if (m_Node->getParent() == sceneManager->getRootSceneNode())
        sceneManager->getRootSceneNode()->removeChild(m_Node);
}

CFlame::~CFlame()
{
    m_Material.reset();
}

void CFlame::Start(float showTime, float hideTime, float holdTime, int framesPerSecond,
                   const std::string& materialName, float scalingNoiseAmplitude, float scalingNoiseFrequency,
                   float startScale)
{
    m_ShowTime = showTime;
    m_HideTime = hideTime;
    m_HoldTime = holdTime;
    m_ScalingNoiseAmplitude = scalingNoiseAmplitude;
    m_ScalingNoiseFrequency = scalingNoiseFrequency;
    m_StartScale = startScale;
    s_FlameSeed += kSeedStep;
    m_SeedOffset = s_FlameSeed;

    m_Material = Ogre::MaterialManager::getSingleton().getByName(materialName, Ogre::RGN_AUTODETECT);
    if (m_Material)
    {
        m_Entity->setMaterial(m_Material);
        Ogre::Pass* pass = FirstPass(m_Material);
        pass->setSceneBlending(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE);
        pass->setDepthWriteEnabled(false);
        if (pass->getNumTextureUnitStates() > 0)
        {
            Ogre::TextureUnitState* unit = pass->getTextureUnitState(0);
            std::vector<Ogre::String> frames;
            for (unsigned frame = 0; frame < unit->getNumFrames(); ++frame)
                frames.push_back(unit->getFrameTextureName(frame));
            if (!frames.empty())
                unit->setAnimatedTextureName(frames, static_cast<float>(frames.size()) /
                                                         static_cast<float>(framesPerSecond));
        }
    }
    SetOpacity(0.0f);

    m_Active = true;
    if (m_Node && !m_Node->getParent())
        m_SceneManager->getRootSceneNode()->addChild(m_Node);
    m_NoiseRotation->m_Enabled = true;
    m_Time = 0.0f;
}

bool CFlame::Update(float dt)
{
    m_Time += dt;
    if (m_Node)
        m_NoiseRotation->Modify(m_Node);
    if (!m_Active)
        return true;

    m_Alpha = 1.0f;
    m_ScaleFactor = 1.0f;
    const float t = m_Time;
    if (t < m_ShowTime)
    {
        m_Alpha = std::sin(t * kHalfPi / m_ShowTime);
        m_ScaleFactor = t / m_ShowTime;
    }
    else if (t < m_ShowTime + m_HoldTime)
    {
        // Held at full size and opacity.
    }
    else if (t < m_ShowTime + m_HoldTime + m_HideTime)
    {
        const float hiding = t - m_ShowTime - m_HoldTime;
        m_Alpha = std::cos(hiding * kHalfPi / m_HideTime);
        m_ScaleFactor = 1.0f - hiding / m_HideTime;
    }
    else
    {
        m_Active = false;
        if (m_Node && m_Node->getParent() == m_SceneManager->getRootSceneNode())
            m_SceneManager->getRootSceneNode()->removeChild(m_Node);
        m_NoiseRotation->m_Enabled = false;
        return false;
    }
    m_Alpha = std::clamp(m_Alpha, 0.0f, 1.0f);
    m_ScaleFactor = std::clamp(m_ScaleFactor, 0.0f, 1.0f);

    const float noise = static_cast<float>(PerlinNoise(0.0, 0.0, m_ScalingNoiseFrequency * m_Time + m_SeedOffset));
    const float scale =
        std::max(0.0f, noise * m_ScalingNoiseAmplitude + m_StartScale + (1.0f - m_StartScale) * m_ScaleFactor);
    if (m_Node)
        m_Node->setScale(scale, scale, scale);
    SetOpacity(m_Alpha);
    return true;
}

void CFlame::SetOpacity(float opacity)
{
    if (!m_Material)
        return;
    Ogre::Pass* pass = FirstPass(m_Material);
    if (pass->hasFragmentProgram())
    {
        const Ogre::GpuProgramParametersSharedPtr parameters = pass->getFragmentProgramParameters();
        if (parameters->_findNamedConstantDefinition("opacity"))
            parameters->setNamedConstant("opacity", opacity);
    }
    else if (pass->getNumTextureUnitStates() > 0)
    {
        pass->getTextureUnitState(0)->setAlphaOperation(Ogre::LBX_MODULATE, Ogre::LBS_TEXTURE, Ogre::LBS_MANUAL, 1.0f,
                                                        opacity);
    }
}
}
