#include "Garden/Petalune/CLeavesFlow.h"

#include "Common/Shadows/CShadowVolumes.h"

#include <PerlinNoise.h>
#include <Rand15.h>
#include <RandomGenerators.h>
#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

namespace Garden
{
namespace
{
constexpr size_t kFirstPoolSize = 100;
}

CLeavesFlow::CLeavesFlow(Ogre::SceneManager* sceneManager)
    : m_SceneManager(sceneManager)
{
}

CLeavesFlow::~CLeavesFlow() = default;

void CLeavesFlow::AddToTuning(TuningControl* tuning, const std::string& prefix)
{
    SetTuningControl(tuning);
    const std::string p = prefix + ".";
    GetParameter(p + "LeavesPerSecond", 1.0f);
    AddParameterLink(p + "LeavesPerSecond", [this](float rate) { m_LeavesPerSecond = rate; });
    GetParameter(p + "MoveSpeed", 50.0f);
    AddParameterLink(p + "MoveSpeed", [this](float speed) { m_MoveSpeed = speed; });
    GetParameter(p + "Scale", 1.0f);
    AddParameterLink(p + "Scale", [this](float scale) { m_Scale = scale; });
    GetParameter(p + "PositionNoise.Strength", 20.0f);
    GetParameter(p + "PositionNoise.Scale", 0.01f);
    AddParameterLink(p + "PositionNoise.Strength", p + "PositionNoise.Scale", [this](float strength, float scale) {
        m_NoiseStrength = strength;
        m_NoiseScale = scale;
    });
}

void CLeavesFlow::SetPath(const Ogre::Vector3& first, const Ogre::Vector3& second, const Ogre::Vector3& end)
{
    m_FirstStart = first;
    m_SecondStart = second;
    m_End = end;
}

void CLeavesFlow::Update(float dt)
{
    m_StreamTime += dt;
    const int count = static_cast<int>((m_StreamTime - m_EmittedTime) * m_LeavesPerSecond);
    if (count > 0)
    {
        m_EmittedTime += static_cast<float>(count) / m_LeavesPerSecond;
        for (int i = 0; i < count && !templates.empty(); ++i)
        {
            const float along = RandomFloat(0.0f, 1.0f);
            const Ogre::Vector3 start = m_SecondStart * along + m_FirstStart * (1.0f - along);
            const float across = RandomFloat(-0.5f, 0.5f);
            const Ogre::Vector3 target = m_End + (m_SecondStart - m_FirstStart) * across;
            StartLeaf(AcquireLeaf(), start, (target - start).normalisedCopy(), (target - start).length());
        }
    }
    for (Leaf& leaf : m_Leaves)
        if (leaf.active)
            MoveLeaf(leaf, dt);
}

CLeavesFlow::Leaf& CLeavesFlow::AcquireLeaf()
{
    for (;;)
    {
        for (Leaf& leaf : m_Leaves)
            if (!leaf.active)
                return leaf;
        m_Leaves.resize(m_Leaves.empty() ? kFirstPoolSize : m_Leaves.size() * 2);
    }
}

void CLeavesFlow::StartLeaf(Leaf& leaf, const Ogre::Vector3& start, const Ogre::Vector3& direction, float length)
{
    if (!leaf.node)
    {
        Ogre::SceneNode* source = templates[static_cast<size_t>(Rand15()) % templates.size()];
        // Numbers another stream of the scene took are skipped.
        std::string suffix;
        do
            suffix = FormatString("_flow_%d", ++m_CloneCounter);
        while (m_SceneManager->hasSceneNode(source->getName() + suffix));
        leaf.node = CloneSceneNode(source, m_SceneManager->getRootSceneNode(), suffix, false);
        if (shadowVolumes)
            shadowVolumes->AddShadowedObject(leaf.node->getName(), leaf.node->getName());
        leaf.node->setVisible(false, true);
        // The templates lie in the scene's upright pose; the stream carries them flat.
        leaf.node->pitch(Ogre::Radian(-1.5707964f));
    }
    leaf.position = start;
    leaf.direction = direction;
    leaf.speed = m_MoveSpeed;
    leaf.travelled = 0.0f;
    leaf.length = length;
    leaf.active = true;
    leaf.node->setVisible(true, true);
    leaf.node->setScale(m_Scale, m_Scale, m_Scale);
    leaf.node->yaw(Ogre::Radian(RandomFloat(-1.5707964f, 1.5707964f)));
    leaf.side = direction.crossProduct(Ogre::Vector3::UNIT_Z).normalisedCopy();
    leaf.noiseSeed = RandomFloat(-1000.0f, 1000.0f);
    leaf.noiseScale = m_NoiseScale;
    leaf.noiseStrength = m_NoiseStrength;
}

void CLeavesFlow::MoveLeaf(Leaf& leaf, float dt) const
{
    const float step = dt * leaf.speed;
    leaf.position += leaf.direction * step;
    leaf.travelled += step;
    if (leaf.travelled >= leaf.length)
    {
        leaf.active = false;
        leaf.node->setVisible(false, true);
    }
    const float sway = static_cast<float>(PerlinNoise(leaf.noiseScale * leaf.travelled, leaf.noiseSeed, 0.0));
    leaf.node->setPosition(leaf.position + leaf.side * (sway * leaf.noiseStrength));
}
}
