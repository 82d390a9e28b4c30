#pragma once

#include <OgreColourValue.h>
#include <OgreMaterial.h>

#include <ctime>
#include <utility>
#include <vector>

namespace Pellucine3D
{
// The tube face: every digit position has ten bodies, one per digit; the
// body of the digit shown gets the lit material and the others the unlit
// one. The am and pm marks are dimmed to 0.3 when not meant.
class CTubeClock
{
public:
    explicit CTubeClock(const std::tm& localTime);

    void Update();
    // Unlights both lists, lights the bodies of value's tens and ones digits
    // and returns them. Both lists hold ten bodies.
    std::pair<Ogre::SceneNode*, Ogre::SceneNode*> SetDigitPair(const std::vector<Ogre::SceneNode*>& tens,
                                                             const std::vector<Ogre::SceneNode*>& ones,
                                                             unsigned value);

    // Hour tens, hour ones, minute tens, minute ones, second tens, second ones.
    std::vector<Ogre::SceneNode*> m_DigitLists[6];
    // Entry i: the unlit material of the body at list position i.
    std::vector<Ogre::MaterialPtr> m_OffMaterials;
    // Entry d: the lit material of the body of digit d.
    std::vector<Ogre::MaterialPtr> m_OnMaterials;
    // The lit body per position, in the lists' order (the glow reads it).
    std::vector<Ogre::SceneNode*> m_LitNodes = std::vector<Ogre::SceneNode*>(6, nullptr);
    bool m_TwelveHour = false;
    Ogre::ColourValue m_AmColour = Ogre::ColourValue::White;
    Ogre::ColourValue m_PmColour = Ogre::ColourValue::White;
    Ogre::SceneNode* m_AmNode = nullptr;
    Ogre::SceneNode* m_PmNode = nullptr;

private:
    void ShowNumber(int first, unsigned value);

    const std::tm& m_LocalTime;
    int m_ShownHour = -1;
    int m_ShownMinute = -1;
    int m_ShownSecond = -1;
};
}
