#include "Pellucine/Faces/CLCDClock.h"

#include "Pellucine/Faces/FaceMaterials.h"

#include <OgrePass.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>

namespace Pellucine3D
{
void CLCDClock::ShowNumber(Digit tens, unsigned value)
{
    CSimplePellucine::ShowNumber(tens, value);
    SetDigits(m_ShadowDigitNodes[tens], m_ShadowDigitNodes[tens + 1], value);
}

void CLCDClock::ApplyMaterials()
{
    CSimplePellucine::ApplyMaterials();
    ApplyDigitMaterials(m_ShadowDigitNodes, m_ShadowMaterials);
}

void CLCDClock::SetAmPm(bool isAM)
{
    CSimplePellucine::SetAmPm(isAM);
    if (m_ShadowAmNode)
        m_ShadowAmNode->setVisible(m_TwelveHour && isAM, true);
    if (m_ShadowPmNode)
        m_ShadowPmNode->setVisible(m_TwelveHour && !isAM, true);
}

void CLCDClock::CloneShadowMaterials(const Ogre::MaterialPtr& material)
{
    m_ShadowMaterials = CloneSix(material, "_shadow_clone");
    ApplyMaterials();
}

void CLCDClock::SetShadowAlpha(float alpha)
{
    for (const Ogre::MaterialPtr& material : m_ShadowMaterials)
    {
        if (!material)
            continue;
        SetDiffuseUnitAlpha(material, alpha);
        Ogre::Technique* technique = material->getBestTechnique();
        if (!technique || technique->getNumPasses() == 0)
            continue;
        Ogre::Pass* pass = technique->getPass(0);
        pass->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
        pass->setAlphaRejectFunction(Ogre::CMPF_ALWAYS_PASS);
    }
}
}
