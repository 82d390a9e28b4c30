#include "Pellucine/Faces/CCrtClock.h"

#include "Pellucine/Faces/FaceMaterials.h"

#include <MaterialCloning.h>
#include <util.h>

#include <OgreMaterialManager.h>

namespace Pellucine3D
{
void CCrtClock::SetAmPm(bool isAM)
{
    if (m_AmNode)
        SetNodePassDiffuse(m_AmNode, m_AmColour * (m_TwelveHour && isAM ? 1.0f : kDimmedMark));
    if (m_PmNode)
        SetNodePassDiffuse(m_PmNode, m_PmColour * (m_TwelveHour && !isAM ? 1.0f : kDimmedMark));
}

void CCrtClock::SetSeparatorsVisible(bool on)
{
    if (m_SeparatorNode)
        SetNodePassDiffuse(m_SeparatorNode, m_SeparatorColour * (on ? 1.0f : 0.0f));
}

void CCrtClock::CloneRightMaterials(const Ogre::MaterialPtr& material)
{
    if (!material)
        return;
    for (int k = 1; k <= 3; ++k)
    {
        const std::string name = material->getName() + FormatString("_right_clone%02i", k);
        if (CloneMaterialDefaultGroup(material->getName(), name))
            m_DigitMaterials[2 * k - 1] = Ogre::MaterialManager::getSingleton().getByName(name);
    }
    ApplyMaterials();
}
}
