#include "Common/Effects/SunFlare.h"

#include <CTuningControlListener.h>
#include <EngineLog.h>
#include <LensFlaresSystem.h>
#include <ProgramDefines.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreImage.h>
#include <OgreMesh.h>
#include <OgrePass.h>
#include <OgreRenderSystem.h>
#include <OgreRenderSystemCapabilities.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureManager.h>
#include <OgreTextureUnitState.h>

bool SunFlare::OcclusionQueriesAvailable()
{
    const Ogre::RenderSystem* renderSystem = Ogre::Root::getSingleton().getRenderSystem();
    const Ogre::RenderSystemCapabilities* capabilities = renderSystem ? renderSystem->getCapabilities() : nullptr;
    return capabilities && capabilities->hasCapability(Ogre::RSC_HWOCCLUSION);
}

void SunFlare::LoadPicture(const std::string& name)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    if (groups.resourceExistsInAnyGroup(name) || textures.resourceExists(name, Ogre::RGN_DEFAULT))
        return;
    for (const Ogre::ResourceGroupManager::ResourceLocation& location : groups.getResourceLocationList(Ogre::RGN_DEFAULT))
    {
        if (!location.archive->exists(name))
            continue;
        Ogre::String base;
        Ogre::String extension;
        Ogre::StringUtil::splitBaseFilename(name, base, extension);
        try
        {
            Ogre::Image image;
            image.load(location.archive->open(name), extension);
            textures.loadImage(name, Ogre::RGN_DEFAULT, image);
        }
        catch (const Ogre::Exception& error)
        {
            LogEngineMessage(FormatString("Lens flares: the picture %s of %s does not read: %s", name.c_str(),
                                          location.archive->getName().c_str(), error.getDescription().c_str()));
        }
        return;
    }
}

void SunFlare::DressBillboard(Ogre::SceneManager* sceneManager, CTuningControlListener& links,
                              const BillboardSettings& settings)
{
    if (!sceneManager->hasEntity(settings.entity))
        return;
    Ogre::Entity* billboard = sceneManager->getEntity(settings.entity);
    if (billboard->getNumSubEntities() == 0)
        return;
    if (settings.renderQueuePriority >= 0)
        billboard->setRenderQueueGroupAndPriority(static_cast<Ogre::uint8>(settings.renderQueue),
                                                  static_cast<Ogre::ushort>(settings.renderQueuePriority));
    else
        billboard->setRenderQueueGroup(static_cast<Ogre::uint8>(settings.renderQueue));
    if (settings.infiniteBounds)
        billboard->getMesh()->_setBounds(Ogre::AxisAlignedBox(Ogre::AxisAlignedBox::EXTENT_INFINITE), false);

    const Ogre::MaterialPtr material = billboard->getSubEntity(0)->getMaterial();
    if (settings.opacityDefine)
        AddMaterialProgramDefines(material, "USE_OPACITY=1", "", "");
    if (material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
        return;
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    pass->setSceneBlending(Ogre::SBF_SOURCE_ALPHA, Ogre::SBF_ONE);
    pass->setDepthWriteEnabled(false);
    pass->setFog(true, Ogre::FOG_NONE, Ogre::ColourValue::White, 0.001f, 0.0f, 1.0f);

    links.GetParameter("SunAlpha", 0.3f);
    links.AddParameterLink("SunAlpha", [pass, settings](float alpha) {
        if (settings.alphaToOpacity && pass->hasFragmentProgram())
            SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "opacity", alpha);
        if (settings.alphaToUnit && pass->getNumTextureUnitStates() > 0)
            pass->getTextureUnitState(0)->setAlphaOperation(Ogre::LBX_SOURCE1, Ogre::LBS_MANUAL, Ogre::LBS_CURRENT,
                                                            alpha, 1.0f, 0.0f);
    });
    Ogre::SceneNode* node = billboard->getParentSceneNode();
    if (!settings.linkScale || !node)
        return;
    const Ogre::Vector3 scale = node->getScale();
    const bool scaleZ = settings.scaleZ;
    links.GetParameter("SunScale", 1.0f);
    links.AddParameterLink("SunScale", [node, scale, scaleZ](float factor) {
        node->setScale(scale.x * factor, scale.y * factor, scaleZ ? scale.z * factor : scale.z);
    });
}

std::unique_ptr<LensFlaresSystem> SunFlare::CreateFlare(Ogre::SceneManager* sceneManager, TuningControl* tuning,
                                                        const std::function<bool()>& occlusionQueries)
{
    const bool queries = occlusionQueries ? occlusionQueries() : OcclusionQueriesAvailable();
    if (!queries || !sceneManager->hasSceneNode("Dummy_sun01"))
        return nullptr;
    auto flares = std::make_unique<LensFlaresSystem>(
        sceneManager, sceneManager->getSceneNode("Dummy_sun01")->_getDerivedPosition(), 0.0f, 0.0f);
    flares->AddFlare("Sun_halo01.dds", 0.0f, 0.0f);
    flares->sizeFactor = 1.1111112f;
    flares->AddToTuningControl("LensFlares.", tuning);
    return flares;
}

void SunFlare::DrawAfterQueue(LensFlaresSystem* flares, Ogre::uint8 endedQueue, Ogre::uint8 group,
                              Ogre::Camera* camera, Ogre::Viewport* viewport, bool farAtInfinity)
{
    if (!flares || endedQueue != group)
        return;
    if (farAtInfinity && camera)
    {
        const bool custom = camera->isCustomProjectionMatrixEnabled();
        const Ogre::Matrix4 projection = camera->getProjectionMatrix();
        camera->setCustomProjectionMatrix(true, InfiniteFarProjection(*camera));
        flares->TestOcclusion(camera, viewport);
        camera->setCustomProjectionMatrix(custom, projection);
    }
    else
    {
        flares->TestOcclusion(camera, viewport);
    }
    flares->Render(camera, viewport);
}

Ogre::Matrix4 SunFlare::InfiniteFarProjection(const Ogre::Camera& camera)
{
    Ogre::Matrix4 projection = camera.getProjectionMatrix();
    projection[2][2] = -0.99999988f;
    projection[2][3] = -1.9999999f * camera.getNearClipDistance();
    projection[3][2] = -1.0f;
    return projection;
}
