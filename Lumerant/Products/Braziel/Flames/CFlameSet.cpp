#include "Braziel/Flames/CFlameSet.h"

#include <CNoiseRotation.h>
#include <RandomGenerators.h>
#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTechnique.h>

#include <cmath>

namespace Braziel3D
{
namespace
{
const float kSmallestAmplitude = 1e-6f;

// A draw from [min, max].
float Between(float min, float max)
{
    return min + RandomFloat(0.0f, 1.0f) * (max - min);
}
}

CFlameSet::CFlameSet() = default;
CFlameSet::~CFlameSet() = default;

void CFlameSet::Init(Ogre::SceneManager* sceneManager, const std::string& entityPattern,
                     const std::string& materialPattern, const Ogre::ColourValue& colourFactor)
{
    for (Ogre::Entity* entity : FindEntities(entityPattern, sceneManager))
        m_Flames.Add(std::make_shared<CFlame>(sceneManager, entity));

    for (const Ogre::MaterialPtr& material : FindMaterials(materialPattern))
    {
        m_FlameMaterials.push_back(material->getName());
        Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
        if (pass->hasFragmentProgram())
        {
            const Ogre::GpuProgramParametersSharedPtr parameters = pass->getFragmentProgramParameters();
            if (parameters->_findNamedConstantDefinition("textureFactor"))
                parameters->setNamedConstant("textureFactor", colourFactor);
        }
        else if (pass->getNumTextureUnitStates() > 0)
        {
            pass->getTextureUnitState(0)->setColourOperationEx(Ogre::LBX_MODULATE, Ogre::LBS_TEXTURE,
                                                               Ogre::LBS_MANUAL, Ogre::ColourValue::White,
                                                               colourFactor);
        }
    }
}

void CFlameSet::SetMapAnimationFPS(int min, int max)
{
    m_AnimationSpeedMin = static_cast<float>(min);
    m_AnimationSpeedMax = static_cast<float>(max);
    const int last = min > max ? min : max;
    for (int speed = min; speed <= last; ++speed)
        m_AnimationSpeeds.Add(speed);
}

void CFlameSet::SetNumSimultaneousFlames(int min, int max)
{
    m_SimultaneousMin = min;
    m_SimultaneousMax = max;
    m_MaterialInstances = CRandomSelector<std::string>();
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    for (const std::string& name : m_FlameMaterials)
    {
        Ogre::MaterialPtr source = materials.getByName(name, Ogre::RGN_AUTODETECT);
        for (int i = 0; i < max && source; ++i)
        {
            const std::string instance = FormatString("%s new %i", name.c_str(), i);
            if (!materials.resourceExists(instance, source->getGroup()))
                source->clone(instance);
            m_MaterialInstances.Add(instance);
        }
    }
}

void CFlameSet::SetRotationNoise(float frequency, float scale, float seed, float amplitudeX, float amplitudeY,
                                 float amplitudeZ)
{
    const Ogre::Vector3 amplitude(amplitudeX, amplitudeY, amplitudeZ);
    for (const std::shared_ptr<CFlame>& flame : m_Flames.m_Items)
    {
        CNoiseRotation& rotation = flame->GetNoiseRotation();
        rotation.m_Frequency = Ogre::Vector3(frequency);
        rotation.m_PositionScale = Ogre::Vector3(scale);
        rotation.m_StartPhase = Ogre::Vector3(seed);
        rotation.m_Strength = amplitude;
        rotation.m_Signed = true;
        rotation.m_EnabledX = std::fabs(amplitudeX) > kSmallestAmplitude;
        rotation.m_EnabledY = std::fabs(amplitudeY) > kSmallestAmplitude;
        rotation.m_EnabledZ = std::fabs(amplitudeZ) > kSmallestAmplitude;
    }
}

bool CFlameSet::IsMaterialInUse(const std::string& name) const
{
    for (const std::shared_ptr<CFlame>& flame : m_Flames.m_Items)
    {
        if (flame->IsActive() && flame->GetMaterial() && flame->GetMaterial()->getName() == name)
            return true;
    }
    return false;
}

void CFlameSet::SpawnFlame()
{
    if (m_ActiveCount >= m_SimultaneousMax)
        return;
    const int index = m_Flames.NextIndex();
    if (index < 0 || index >= static_cast<int>(m_Flames.m_Items.size()))
        return;
    CFlame& flame = *m_Flames.m_Items[static_cast<size_t>(index)];
    // Without a material instance a flame has nothing to show.
    if (flame.IsActive() || m_MaterialInstances.m_Items.empty())
        return;

    std::string material;
    do
        material = m_MaterialInstances.Next();
    while (IsMaterialInUse(material));
    const int framesPerSecond = m_AnimationSpeeds.Next();
    const float holdTime = Between(m_fLifeTimeMin, m_fLifeTimeMax);
    const float hideTime = Between(m_fHideTimeMin, m_fHideTimeMax);
    const float showTime = Between(m_fShowTimeMin, m_fShowTimeMax);
    flame.Start(showTime, hideTime, holdTime, framesPerSecond, material, m_fScalingNoiseAmplitude,
                m_fScalingNoiseFrequency, m_fStartScale);
    ++m_ActiveCount;
}

void CFlameSet::Update(float dt)
{
    SpawnFlame();
    for (const std::shared_ptr<CFlame>& flame : m_Flames.m_Items)
    {
        if (!flame->Update(dt))
            --m_ActiveCount;
    }
}
}
