#include "Common/Effects/DrawablePasses.h"

#include <EngineLookups.h>
#include <util.h>

#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSubEntity.h>

Ogre::Pass* DrawablePasses::Of(Ogre::SubEntity* subEntity)
{
    const Ogre::MaterialPtr& material = subEntity->getMaterial();
    Ogre::Pass* pass = FindFirstPass(material);
    // The render system draws nothing without programs.
    if (pass && pass->hasVertexProgram() && pass->hasFragmentProgram())
        return pass;
    const std::string name = material ? material->getName() : std::string();
    m_LogOnce(FormatString("%s error: material %s has no pass to draw with.", m_Owner, name.c_str()));
    return nullptr;
}
