#include "Pellucine/Faces/CSimplePellucine.h"

#include "Pellucine/Faces/FaceMaterials.h"
#include "Pellucine/Faces/FaceTime.h"

#include <CGlobalTimer.h>
#include <MaterialCloning.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

namespace Pellucine3D
{
namespace
{
// The separators stay on this long after each new second.
const float kSeparatorSeconds = 0.5f;
}

CSimplePellucine::CSimplePellucine(const std::tm& localTime)
    : m_LocalTime(localTime)
    , m_DigitMaterials(DigitCount)
{
}

float CSimplePellucine::EngineSeconds()
{
    CGlobalTimer* timer = CGlobalTimer::getSingletonPtr();
    return timer ? static_cast<float>(timer->total) : 0.0f;
}

void CSimplePellucine::Update()
{
    const FaceTime time = ReadFaceTime(m_LocalTime, m_TwelveHour);
    if (time.hour != m_ShownHour)
    {
        ShowNumber(HourTens, static_cast<unsigned>(time.hour));
        m_ShownHour = time.hour;
    }
    if (time.minute != m_ShownMinute)
    {
        ShowNumber(MinuteTens, static_cast<unsigned>(time.minute));
        m_ShownMinute = time.minute;
    }
    if (time.second != m_ShownSecond)
    {
        ShowNumber(SecondTens, static_cast<unsigned>(time.second));
        m_BlinkStart = EngineSeconds();
        SetSeparatorsVisible(true);
        m_ShownSecond = time.second;
    }
    else if (CGlobalTimer::getSingletonPtr() && EngineSeconds() - m_BlinkStart > kSeparatorSeconds)
    {
        SetSeparatorsVisible(false);
        // Keeps the check firing until the next second.
        m_BlinkStart = EngineSeconds() - 10.0f;
    }
    SetAmPm(time.isAM);
}

void CSimplePellucine::ShowNumber(Digit tens, unsigned value)
{
    SetDigits(m_DigitNodes[tens], m_DigitNodes[tens + 1], value);
}

void CSimplePellucine::SetDigits(Ogre::SceneNode* tens, Ogre::SceneNode* ones, unsigned value)
{
    SetNodeDigitScroll(tens, (value / 10) % 10);
    SetNodeDigitScroll(ones, value % 10);
}

void CSimplePellucine::ApplyDigitMaterials(Ogre::SceneNode* const (&nodes)[DigitCount],
                                           const std::vector<Ogre::MaterialPtr>& materials)
{
    for (size_t i = 0; i < DigitCount && i < materials.size(); ++i)
    {
        if (!nodes[i] || !materials[i] || nodes[i]->numAttachedObjects() == 0)
            continue;
        Ogre::MovableObject* object = nodes[i]->getAttachedObject(0);
        if (object->getMovableType() == "Entity")
            static_cast<Ogre::Entity*>(object)->setMaterial(materials[i]);
    }
}

void CSimplePellucine::ApplyMaterials()
{
    ApplyDigitMaterials(m_DigitNodes, m_DigitMaterials);
}

void CSimplePellucine::SetAmPm(bool isAM)
{
    if (m_AmNode)
        m_AmNode->setVisible(m_TwelveHour && isAM, true);
    if (m_PmNode)
        m_PmNode->setVisible(m_TwelveHour && !isAM, true);
}

void CSimplePellucine::SetSeparatorsVisible(bool on)
{
    for (Ogre::SceneNode* separator : m_Separators)
    {
        if (separator)
            separator->setVisible(on, false);
    }
}

std::vector<Ogre::MaterialPtr> CSimplePellucine::CloneSix(const Ogre::MaterialPtr& material, const char* suffix)
{
    std::vector<Ogre::MaterialPtr> clones(DigitCount);
    if (!material)
        return clones;
    for (int k = 1; k <= DigitCount; ++k)
    {
        const std::string name = material->getName() + FormatString("%s%02i", suffix, k);
        if (CloneMaterialDefaultGroup(material->getName(), name))
            clones[k - 1] = Ogre::MaterialManager::getSingleton().getByName(name);
    }
    return clones;
}

void CSimplePellucine::CloneMaterials(const Ogre::MaterialPtr& material)
{
    m_DigitMaterials = CloneSix(material, "_clone");
    ApplyMaterials();
}

void CSimplePellucine::StorePair(Ogre::SceneNode* (&nodes)[DigitCount], Digit tens, Ogre::SceneNode* tensNode,
                                 Ogre::SceneNode* onesNode)
{
    nodes[tens] = tensNode;
    nodes[tens + 1] = onesNode;
    ApplyMaterials();
}

void CSimplePellucine::SetDigitNodes(Digit tens, Ogre::SceneNode* tensNode, Ogre::SceneNode* onesNode)
{
    StorePair(m_DigitNodes, tens, tensNode, onesNode);
}
}
