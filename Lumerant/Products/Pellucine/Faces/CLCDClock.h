#pragma once

#include "Pellucine/Faces/CSimplePellucine.h"

namespace Pellucine3D
{
// The LCD face: the digits and marks drawn twice, the second layer a
// shadow behind the glass whose alpha the scene tunes.
class CLCDClock : public CSimplePellucine
{
public:
    using CSimplePellucine::CSimplePellucine;

    void ApplyMaterials() override;
    void SetAmPm(bool isAM) override;

    // Six clones "<name>_shadow_clone01".."06" for the shadow digits.
    void CloneShadowMaterials(const Ogre::MaterialPtr& material);
    void SetShadowDigitNodes(Digit tens, Ogre::SceneNode* tensNode, Ogre::SceneNode* onesNode)
    {
        StorePair(m_ShadowDigitNodes, tens, tensNode, onesNode);
    }
    void SetShadowMinuteDigits(Ogre::SceneNode* tens, Ogre::SceneNode* ones)
    {
        SetShadowDigitNodes(MinuteTens, tens, ones);
    }
    // The shadow materials' "Diffuse" unit modulates by alpha; they blend as
    // transparent and reject nothing.
    void SetShadowAlpha(float alpha);

    Ogre::SceneNode* m_ShadowAmNode = nullptr;
    Ogre::SceneNode* m_ShadowPmNode = nullptr;

protected:
    void ShowNumber(Digit tens, unsigned value) override;

private:
    Ogre::SceneNode* m_ShadowDigitNodes[DigitCount] = {};
    std::vector<Ogre::MaterialPtr> m_ShadowMaterials = std::vector<Ogre::MaterialPtr>(DigitCount);
};
}
