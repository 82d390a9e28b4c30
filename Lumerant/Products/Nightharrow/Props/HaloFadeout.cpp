#include "Nightharrow/Props/HaloFadeout.h"

#include <Common/Effects/MaterialConstants.h>

#include <SetNamedConstantIfExists.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreSubEntity.h>

namespace Nightharrow3D
{
void HaloFadeout::Link(TuningControl* tuning, const std::vector<Ogre::Entity*>& halos)
{
    SetTuningControl(tuning);
    for (Ogre::Entity* halo : halos)
    {
        if (halo->getNumSubEntities() > 0)
            m_Materials.insert(halo->getSubEntity(0)->getMaterialName());
    }
    if (!m_Materials.empty())
        AddParameterLink("Halo.FadeoutDistance", [this](float distance) { SetDistance(distance); });
}

void HaloFadeout::SetDistance(float distance) const
{
    for (const std::string& name : m_Materials)
    {
        const Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT);
        if (material)
            SetNamedConstantIfExists(FirstPassVertexParameters(material), "FadeoutDistance", distance);
    }
}
}
