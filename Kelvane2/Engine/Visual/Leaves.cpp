#include "Leaves.h"

#include "MaterialReloader.h"
#include "PerlinNoise.h"

#include <EngineLog.h>
#include <MaterialCloning.h>

#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>

#include <algorithm>

namespace
{
const char* const kTemplate = "Leaves";
// Drawn after the opaque scene, with the other blended objects.
constexpr Ogre::uint8 kLeavesRenderQueue = 51;
}

Leaves::Leaves()
{
    for (Ogre::Vector4& v : m_CurrentDistort)
        v = Ogre::Vector4::ZERO;
}

Leaves::~Leaves()
{
    if (MaterialReloader* reloader = MaterialReloader::getSingletonPtr())
        reloader->RemoveCallback(m_ReloaderId);
    if (!m_Entity)
        return;
    for (Ogre::SubEntity* subEntity : m_Entity->getSubEntities())
        subEntity->setMaterialName(subEntity->getSubMesh()->getMaterialName());
}

bool Leaves::Init(Ogre::Entity* entity, bool disableAlphaBlending)
{
    if (entity->getNumSubEntities() == 0)
    {
        LogEngineMessage("Error while initializing leaves. Leaves object contain 0 meshes.");
        return false;
    }
    m_Entity = entity;
    m_DisableAlphaBlending = disableAlphaBlending;
    m_Entity->setRenderQueueGroup(kLeavesRenderQueue);
    PrepareMaterials();
    if (MaterialReloader* reloader = MaterialReloader::getSingletonPtr())
        m_ReloaderId = reloader->AddCallback(kTemplate, [this](const std::string&) { PrepareMaterials(); });
    return true;
}

void Leaves::PrepareMaterials()
{
    const std::vector<Ogre::MaterialPtr> madeBefore = std::move(m_Materials);
    m_Materials.clear();
    for (Ogre::SubEntity* subEntity : m_Entity->getSubEntities())
        PrepareMaterial(subEntity, madeBefore);
    UpdateShaderParameters();
}

void Leaves::PrepareMaterial(Ogre::SubEntity* subEntity, const std::vector<Ogre::MaterialPtr>& madeBefore)
{
    const Ogre::MaterialPtr previous = subEntity->getMaterial();
    // A material without a pass has nothing to bend.
    if (!previous || previous->getNumTechniques() == 0 || previous->getTechnique(0)->getNumPasses() == 0)
        return;
    if (previous->getTechnique(0)->getName() == kTemplate)
    {
        const bool own = std::find(madeBefore.begin(), madeBefore.end(), previous) != madeBefore.end();
        if (own && std::find(m_Materials.begin(), m_Materials.end(), previous) == m_Materials.end())
            m_Materials.push_back(previous);
        return;
    }
    const std::string name = previous->getName();
    if (!CloneMaterial(kTemplate, name, previous->getGroup()))
        return;
    const Ogre::MaterialPtr clone = Ogre::MaterialManager::getSingleton().getByName(name, previous->getGroup());
    if (clone->getNumTechniques() >= 2)
    {
        const bool lightmap = clone->getTechnique(0)->getPass(0)->getTextureUnitState("Lightmap") != nullptr;
        clone->removeTechnique(lightmap ? 1 : 0);
    }

    Ogre::Technique* technique = clone->getTechnique(0);
    technique->setName(kTemplate);
    Ogre::Pass* pass = technique->getPass(0);
    if (m_DisableAlphaBlending)
        pass->setSceneBlending(Ogre::SBF_ONE, Ogre::SBF_ZERO);
    if (pass->hasFragmentProgram())
    {
        const Ogre::Pass* previousPass = previous->getTechnique(0)->getPass(0);
        const float alphaRef = previousPass->getAlphaRejectFunction() == Ogre::CMPF_ALWAYS_PASS
                                   ? 0.0f
                                   : static_cast<float>(previousPass->getAlphaRejectValue()) / 255.0f;
        const Ogre::GpuProgramParametersSharedPtr parameters = pass->getFragmentProgramParameters();
        if (parameters->_findNamedConstantDefinition("alphaRef"))
        {
            parameters->setNamedConstant("alphaRef", alphaRef);
            pass->setAlphaRejectFunction(Ogre::CMPF_ALWAYS_PASS);
        }
        if (alphaRef < 0.01f)
            pass->setSceneBlending(Ogre::SBT_TRANSPARENT_ALPHA);
    }
    m_Materials.push_back(clone);
}

void Leaves::UpdateWind()
{
    m_Clock.Advance();
    const double d = static_cast<double>(m_Clock.elapsed) * m_WindChangeFrequency;
    const float noise = static_cast<float>(PerlinNoise(d, d, d));
    const float scale = m_WindMinScale + (m_WindMaxScale - m_WindMinScale) * noise;
    m_CurrentDistort[0] = m_Waves.DistortX * scale;
    m_CurrentDistort[1] = m_Waves.DistortY * scale;
    m_CurrentDistort[2] = m_Waves.DistortZ * scale;
    UpdateShaderParameters();
}

void Leaves::UpdateShaderParameters()
{
    m_Clock.Advance();
    for (const Ogre::MaterialPtr& material : m_Materials)
    {
        Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
        if (!pass->hasVertexProgram())
            continue;
        const Ogre::GpuProgramParametersSharedPtr parameters = pass->getVertexProgramParameters();
        m_Waves.Send(parameters, m_CurrentDistort, m_WaveFrequency, m_Clock.elapsed);
        if (parameters->_findNamedConstantDefinition("coordFactor"))
            parameters->setNamedConstant("coordFactor", m_WaveFrequency);
    }
}
