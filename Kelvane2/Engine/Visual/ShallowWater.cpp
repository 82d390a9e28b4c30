#include "ShallowWater.h"

#include "CRandomBlur.h"
#include "EngineLookups.h"
#include "GlowVisibilityMask.h"
#include "ManualRenderTexture.h"
#include "ServedViewSize.h"

#include <MaterialCloning.h>
#include <TruncateToInt.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreHardwarePixelBuffer.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgreRenderTexture.h>
#include <OgreRoot.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>
#include <OgreViewport.h>

#include <algorithm>

namespace
{
const float kDefaultTextureSide = 512.0f;

void RemoveTexture(Ogre::TexturePtr& texture)
{
    if (!texture)
        return;
    Ogre::TextureManager::getSingleton().remove(texture->getName(),
                                                Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
    texture.reset();
}

// The texture of the first unit named "Diffuse" or "DiffuseAlpha" of the entity's material.
Ogre::TexturePtr GetDiffuseTexture(const Ogre::Entity* entity)
{
    const Ogre::Pass* pass = FirstPass(*entity->getSubEntities().at(0)->getMaterial());
    for (const Ogre::TextureUnitState* unit : pass->getTextureUnitStates())
    {
        if (unit->getName() == "Diffuse" || unit->getName() == "DiffuseAlpha")
            return Ogre::TextureManager::getSingleton().getByName(unit->getTextureName(), Ogre::RGN_AUTODETECT);
    }
    return Ogre::TexturePtr();
}
}

ShallowWater::ShallowWater()
    : m_ReflectionFlag(TakeGlowVisibilityFlag())
    , m_RefractionFlag(TakeGlowVisibilityFlag())
{
}

ShallowWater::~ShallowWater()
{
    if (Ogre::Root* root = Ogre::Root::getSingletonPtr())
        root->removeFrameListener(this);
    m_ReflectionBlur.reset();
    m_SpecularBlur.reset();
}

void ShallowWater::UpdateWaterPlane()
{
    if (!waterEntity)
        return;
    const Ogre::Vector3 position = waterEntity->getParentSceneNode()->_getDerivedPosition();
    m_WaterPlane = Ogre::Plane(Ogre::Vector3::UNIT_Z, position);
    m_ReflectionClipPlane = Ogre::Plane(Ogre::Vector3::UNIT_Z, position - m_ClipPlaneShift * Ogre::Vector3::UNIT_Z);
}

ShallowWater::TextureSize ShallowWater::ReadSize(const std::string& name) const
{
    // A negative side is no side, which the engine refuses.
    const auto side = [this, &name](const char* which) {
        const int value = TruncateToInt(m_TuningControl->GetParameter(name + which, kDefaultTextureSide).Value);
        return unsigned(std::max(value, 0));
    };
    return TextureSize{side(".Width"), side(".Height")};
}

ShallowWater::TextureSize ShallowWater::Fitted(const TextureSize& asked)
{
    // The water looks its pictures up in the window's space: a texel more
    // than the window has pixels adds nothing to the look.
    const ServedViewSize fitted = ServedViewSize::Of(nullptr).Fit(asked.width, asked.height);
    return TextureSize{fitted.width, fitted.height};
}

void ShallowWater::ReadTextureSizes(const std::string& prefix)
{
    const std::string level = quality == 1 ? ".Low" : ".Hi";
    if (refraction)
        m_RefractionSize = ReadSize(prefix + ".RefractionTexture" + level);
    m_ReflectionSize = ReadSize(prefix + ".ReflectionTexture" + level);
    if (refraction)
        m_DepthSize = ReadSize(prefix + ".DepthTexture" + level);
    m_SpecularSize = ReadSize(prefix + ".SpecularTexture" + level);
}

Ogre::TexturePtr ShallowWater::CreateTexture(const std::string& prefix, const TextureSize& asked, uint32_t flag) const
{
    const TextureSize size = Fitted(asked);
    Ogre::TexturePtr texture =
        CreateManualRenderTexture(MakeUniqueName(prefix), Ogre::RGN_DEFAULT, size.width, size.height, Ogre::PF_R8G8B8);
    if (!texture)
        return texture;
    Ogre::RenderTarget* target = texture->getBuffer()->getRenderTarget();
    Ogre::Viewport* viewport = target->addViewport(FirstCamera(m_SceneManager));
    viewport->setClearEveryFrame(false);
    viewport->setOverlaysEnabled(false);
    viewport->setAutoUpdated(false);
    viewport->setVisibilityMask(flag);
    target->setAutoUpdated(false);
    return texture;
}

bool ShallowWater::RefitTexture(Ogre::TexturePtr& texture, const std::string& prefix, const TextureSize& asked,
                                uint32_t flag) const
{
    const TextureSize size = Fitted(asked);
    if (!texture || (texture->getWidth() == size.width && texture->getHeight() == size.height))
        return false;
    const Ogre::TexturePtr made = CreateTexture(prefix, asked, flag);
    // Refused: the water keeps the texture it has.
    if (!made)
        return false;
    const Ogre::Viewport* old = texture->getBuffer()->getRenderTarget()->getViewport(0);
    made->getBuffer()->getRenderTarget()->getViewport(0)->setBackgroundColour(old->getBackgroundColour());
    RemoveTexture(texture);
    texture = made;
    return true;
}

bool ShallowWater::frameStarted(const Ogre::FrameEvent&)
{
    if (RefitTexture(m_ReflectionTexture, "reflectTexture", m_ReflectionSize, m_ReflectionFlag))
    {
        if (m_ReflectionBlur)
            m_ReflectionBlur->SetSource(m_ReflectionTexture);
        else
            m_HandedReflection = m_ReflectionTexture;
        m_Pond.SetReflectionTexture(m_HandedReflection);
    }
    if (!refraction)
        return true;
    if (RefitTexture(m_RefractionTexture, "refractTexture", m_RefractionSize, m_RefractionFlag))
        m_Pond.SetRefractionTexture(m_RefractionTexture);
    const TextureSize depth = Fitted(m_DepthSize);
    m_Pond.FitDepthTexture(depth.width, depth.height);
    return true;
}

bool ShallowWater::CreateRenderTextures()
{
    const TextureSize depth = Fitted(m_DepthSize);
    m_Pond.depthTextureWidth = depth.width;
    m_Pond.depthTextureHeight = depth.height;
    if (refraction)
    {
        m_RefractionTexture = CreateTexture("refractTexture", m_RefractionSize, m_RefractionFlag);
        if (!m_RefractionTexture)
            return false;
    }
    m_ReflectionTexture = CreateTexture("reflectTexture", m_ReflectionSize, m_ReflectionFlag);
    if (!m_ReflectionTexture)
    {
        RemoveTexture(m_RefractionTexture);
        return false;
    }
    if (!refraction)
        return true;
    if (!m_Pond.CreateDepthTexture(m_SceneManager))
    {
        RemoveTexture(m_RefractionTexture);
        RemoveTexture(m_ReflectionTexture);
        RemoveTexture(specularTexture);
        return false;
    }
    return true;
}

std::unique_ptr<CRandomBlur> ShallowWater::CreateBlur(const std::string& name, const Ogre::TexturePtr& source)
{
    const std::string smooth = name + ".Smooth";
    const bool advanced = m_TuningControl->GetParameter(smooth + ".UseAdvancedSettings", 0.0f).Value > 0.5f;
    const std::string settings = smooth + (quality == 1 ? ".Low." : ".");
    const float amount = m_TuningControl->GetParameter(settings + (advanced ? "IterNum" : "TotalBlur"), 0.0f).Value;
    if (!(amount > 0.0f))
        return nullptr;

    const int32_t size = TruncateToInt(m_TuningControl->GetParameter(settings + "Size", kDefaultTextureSide).Value);
    std::unique_ptr<CRandomBlur> blur(new CRandomBlur(m_SceneManager, source, size, false));
    CRandomBlur* target = blur.get();
    if (advanced)
        AddParameterLink(settings + "IterNum", settings + "StepNum", settings + "Disp",
                         [target](float iterations, float samples, float displacement) {
                             target->SetSettings(TruncateToInt(iterations), TruncateToInt(samples), displacement);
                         });
    else
        AddParameterLink(settings + "TotalBlur",
                         [target](float amount) { target->SetTotalBlur(TruncateToInt(amount)); });
    return blur;
}

bool ShallowWater::Initialize(Ogre::SceneManager* sceneManager, TuningControl& tuning, const std::string& prefix)
{
    m_SceneManager = sceneManager;
    SetTuningControl(&tuning);
    if (quality != 0)
    {
        ReadTextureSizes(prefix);
        m_Pond.SetBumpTexture(bumpTexture);
        bool created = CreateRenderTextures();
        if (!created && quality == 2)
            created = CreateRenderTextures();
        if (!created)
            quality = 0;

        if (m_ReflectionTexture)
        {
            m_ReflectionBlur = CreateBlur(prefix + ".ReflectionTexture", m_ReflectionTexture);
            const std::string background = prefix + ".ReflectionTexture.BackgroundColor.";
            // The texture is made again when the window is resized: the colour goes to the one it has then.
            AddParameterLink(background + "r", background + "g", background + "b", [this](float r, float g, float b) {
                m_ReflectionTexture->getBuffer()->getRenderTarget()->getViewport(0)->setBackgroundColour(
                    Ogre::ColourValue(r, g, b, 1.0f));
            });
        }
        if (specularTexture)
            m_SpecularBlur = CreateBlur(prefix + ".SpecularTexture", specularTexture);
    }

    if (quality > 0)
    {
        if (simpleWaterEntity && simpleWaterEntity != waterEntity)
            simpleWaterEntity->setVisible(false);
        m_HandedReflection = m_ReflectionBlur ? m_ReflectionBlur->Render() : m_ReflectionTexture;
        m_Pond.SetSpecularTexture(m_SpecularBlur ? m_SpecularBlur->Render() : specularTexture);
        m_Pond.SetDiffuseTexture(GetDiffuseTexture(waterEntity));
        if (refraction)
            m_Pond.SetRefractionTexture(m_RefractionTexture);
        m_Pond.SetEnvironmentTexture(environmentTexture);
        m_Pond.SetReflectionTexture(m_HandedReflection);
        m_Pond.SetEntity(waterEntity);

        m_Pond.useDepthTexture = refraction;
        m_Pond.refractionParameters = refraction;
        m_Pond.usePlanarReflection = true;
        m_Pond.useEnvironmentTexture = true;
        m_Pond.simpleDiffuseWater = GetParameter(prefix + ".UseSimpleDiffuseWater", 0.0f) > 0.5f;
        m_Pond.lowQuality = quality == 1;
        m_Pond.SetTuningControl(&tuning);
        m_Pond.AddToTuning(prefix);

        AddParameterLink(prefix + ".ClipPlaneShift", [this](float shift) {
            m_ClipPlaneShift = shift;
            UpdateWaterPlane();
        });
        GetParameter(prefix + ".UseTextureSpaceOptimization", 0.0f);
        AddParameterLink(prefix + ".UseTextureSpaceOptimization", [this](float value) {
            if (value > 0.1f)
                return;
            m_Pond.SetProjectionScale(1.0f, 1.0f, 1.0f, 1.0f);
            m_Pond.SetProjectionShift(0.0f, 0.0f);
        });
    }

    if (quality > 0)
        Ogre::Root::getSingleton().addFrameListener(this);
    if (quality == 0 && waterEntity && waterEntity != simpleWaterEntity)
        waterEntity->setVisible(false);
    return true;
}

ShallowWater::ObjectRecord ShallowWater::BuildObjectRecord(Ogre::Entity* entity) const
{
    ObjectRecord record;
    record.entity = entity;
    for (const Ogre::SubEntity* subEntity : entity->getSubEntities())
    {
        const Ogre::MaterialPtr& material = subEntity->getMaterial();
        const Ogre::Pass* pass = FirstPass(*material);
        if (!pass->getTextureUnitState("Bump") && !pass->getTextureUnitState("EnvAlpha"))
        {
            record.materials.emplace_back();
            record.substitutes.emplace_back();
            continue;
        }
        // Bump and environment units are expensive; a plain (light-mapped) copy does here.
        const std::string name = MakeUniqueName(material->getName() + "_clone");
        CloneMaterial(pass->getTextureUnitState("Lightmap") ? "Diffuse-Lightmap" : "Diffuse", name,
                      Ogre::RGN_DEFAULT);
        ReapplyCloneProperties(material->getName(), name);
        record.materials.push_back(material);
        record.substitutes.push_back(Ogre::MaterialManager::getSingleton().getByName(name, Ogre::RGN_AUTODETECT));
    }
    return record;
}

void ShallowWater::AddReflectedObject(Ogre::Entity* entity)
{
    entity->setVisibilityFlags(entity->getVisibilityFlags() | m_ReflectionFlag);
    ObjectRecord record = BuildObjectRecord(entity);
    if (entity->getNumSubEntities() > 0)
        m_Reflected.push_back(std::move(record));
}

void ShallowWater::AddRefractedObject(Ogre::Entity* entity)
{
    entity->setVisibilityFlags(entity->getVisibilityFlags() | m_RefractionFlag);
    ObjectRecord record = BuildObjectRecord(entity);
    const Ogre::Technique* technique = entity->getSubEntities().at(0)->getTechnique();
    if (technique->getPasses().at(0)->isTransparent())
        m_Refracted.push_back(std::move(record));
    else
        m_Refracted.push_front(std::move(record));
    m_Pond.AddDepthObject(entity);
}
