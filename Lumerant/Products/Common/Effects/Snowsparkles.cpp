#include "Common/Effects/Snowsparkles.h"

#include "Common/Effects/MaterialConstants.h"

#include <CTuningControlListener.h>
#include <EngineLog.h>
#include <EngineLookups.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreTextureUnitState.h>

#include <regex>
#include <string>
#include <vector>

namespace
{
template <typename T>
void SetFragment(const Ogre::MaterialPtr& material, const char* name, const T& value)
{
    SetNamedConstantIfExists(FirstPassFragmentParameters(material), name, value);
}

void Prepare(Ogre::Pass* pass, uint32_t lightMask)
{
    if (lightMask != 0)
        pass->setLightMask(lightMask);
    for (const char* name : {"Bump", "EnvAlpha"})
    {
        if (Ogre::TextureUnitState* unit = pass->getTextureUnitState(name))
            unit->setTextureAddressingMode(Ogre::TAM_WRAP);
    }
}

void Link(CTuningControlListener& listener, const Ogre::MaterialPtr& material, const std::string& prefix,
          bool singleSpecularPower)
{
    listener.AddParameterLink(prefix + "SpecularLevel",
                              [material](float level) { SetFragment(material, "specularLevel", level); });
    if (singleSpecularPower)
    {
        listener.AddParameterLink(prefix + "SpecularPower", [material](float power) {
            SetFragment(material, "specularPower", Ogre::Vector2(power, power));
        });
    }
    else
    {
        listener.AddParameterLink(prefix + "SpecularPowerNear", prefix + "SpecularPowerFar",
                                  [material](float nearPower, float farPower) {
                                      SetFragment(material, "specularPower", Ogre::Vector2(nearPower, farPower));
                                  });
    }
    listener.AddParameterLink(prefix + "SpecLightmapDamping",
                              [material](float damping) { SetFragment(material, "specLightDamping", damping); });
    listener.AddParameterLink(prefix + "BumpTile", [material](float tile) { SetFragment(material, "bumpTile", tile); });
}
}

void LinkSnowSparkleConstants(CTuningControlListener& listener, const Ogre::MaterialPtr& material,
                              bool singleSpecularPower)
{
    static const std::regex tuned = MakeTextRegex("Bump_([0-9a-zA-Z]+).*");
    std::smatch match;
    const std::string& name = material->getName();
    if (std::regex_match(name, match, tuned))
        Link(listener, material, "BumpMaterials." + match[1].str() + ".", singleSpecularPower);
}

Snowsparkles::~Snowsparkles() = default;

void Snowsparkles::InitSnowSparkles(CTuningControlListener* listener)
{
    std::vector<Ogre::MaterialPtr> sparkling;
    auto materials = Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (materials.hasMoreElements())
    {
        Ogre::MaterialPtr material = Ogre::static_pointer_cast<Ogre::Material>(materials.getNext());
        if (material->getName().find("SnowSparkles") == std::string::npos)
            continue;
        Ogre::Pass* pass = FindFirstPass(material);
        if (!pass)
        {
            // Scene content: skipped rather than stopping the scene's set-up.
            LogEngineMessage(FormatString("Snowsparkles error: material %s has no pass.", material->getName().c_str()));
            continue;
        }
        Prepare(pass, m_LightMask);
        sparkling.push_back(material);
    }
    if (!listener)
        return;
    for (const Ogre::MaterialPtr& material : sparkling)
        LinkSnowSparkleConstants(*listener, material, m_SingleSpecularPower);
}
