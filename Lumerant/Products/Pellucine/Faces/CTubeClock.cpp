#include "Pellucine/Faces/CTubeClock.h"

#include "Pellucine/Faces/CCrtClock.h"
#include "Pellucine/Faces/FaceMaterials.h"
#include "Pellucine/Faces/FaceTime.h"

#include <OgreEntity.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

namespace Pellucine3D
{
namespace
{
void SetBodyMaterial(Ogre::SceneNode* node, const Ogre::MaterialPtr& material)
{
    if (!node || !material || node->numAttachedObjects() == 0)
        return;
    Ogre::MovableObject* object = node->getAttachedObject(0);
    if (object->getMovableType() != "Entity")
        return;
    auto* entity = static_cast<Ogre::Entity*>(object);
    if (entity->getNumSubEntities() > 0)
        entity->getSubEntity(0)->setMaterial(material);
}
}

CTubeClock::CTubeClock(const std::tm& localTime)
    : m_LocalTime(localTime)
{
}

void CTubeClock::Update()
{
    const FaceTime time = ReadFaceTime(m_LocalTime, m_TwelveHour);
    if (m_AmNode)
        SetNodeMaterialDiffuse(m_AmNode, m_AmColour * (m_TwelveHour && time.isAM ? 1.0f : kDimmedMark));
    if (m_PmNode)
        SetNodeMaterialDiffuse(m_PmNode, m_PmColour * (m_TwelveHour && !time.isAM ? 1.0f : kDimmedMark));
    if (time.hour != m_ShownHour)
    {
        ShowNumber(0, static_cast<unsigned>(time.hour));
        m_ShownHour = time.hour;
    }
    if (time.minute != m_ShownMinute)
    {
        ShowNumber(2, static_cast<unsigned>(time.minute));
        m_ShownMinute = time.minute;
    }
    if (time.second != m_ShownSecond)
    {
        ShowNumber(4, static_cast<unsigned>(time.second));
        m_ShownSecond = time.second;
    }
}

void CTubeClock::ShowNumber(int first, unsigned value)
{
    const auto [tens, ones] = SetDigitPair(m_DigitLists[first], m_DigitLists[first + 1], value);
    m_LitNodes[first] = tens;
    m_LitNodes[first + 1] = ones;
}

std::pair<Ogre::SceneNode*, Ogre::SceneNode*> CTubeClock::SetDigitPair(const std::vector<Ogre::SceneNode*>& tens,
                                                                     const std::vector<Ogre::SceneNode*>& ones,
                                                                     unsigned value)
{
    for (size_t i = 0; i < tens.size() && i < ones.size() && i < m_OffMaterials.size(); ++i)
    {
        SetBodyMaterial(tens[i], m_OffMaterials[i]);
        SetBodyMaterial(ones[i], m_OffMaterials[i]);
    }
    const unsigned t = (value / 10) % 10;
    const unsigned o = value % 10;
    Ogre::SceneNode* litTens = t < tens.size() ? tens[t] : nullptr;
    Ogre::SceneNode* litOnes = o < ones.size() ? ones[o] : nullptr;
    if (t < m_OnMaterials.size())
        SetBodyMaterial(litTens, m_OnMaterials[t]);
    if (o < m_OnMaterials.size())
        SetBodyMaterial(litOnes, m_OnMaterials[o]);
    return {litTens, litOnes};
}
}
