#include "ManualDraw.h"

#include "ManualDrawCamera.h"

#include <OgreAutoParamDataSource.h>
#include <OgreLight.h>
#include <OgreMatrix3.h>
#include <OgreMatrix4.h>
#include <OgreRenderOperation.h>
#include <OgreRenderSystem.h>
#include <OgreRenderable.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreViewport.h>

#include <algorithm>
#include <vector>

namespace
{
const Ogre::LightList kNoLights;

// Two steps of the scene manager's own drawing that it keeps to its derived
// classes, reached through pointers to its members.
struct SceneManagerSteps : Ogre::SceneManager
{
    SceneManagerSteps() = delete;

    static void SetViewport(Ogre::SceneManager* sceneManager, Ogre::Viewport* viewport)
    {
        (sceneManager->*(&SceneManagerSteps::setViewport))(viewport);
    }
    static void UpdateProgramParameters(Ogre::SceneManager* sceneManager, const Ogre::Pass* pass)
    {
        (sceneManager->*(&SceneManagerSteps::updateGpuProgramParameters))(pass);
    }
};

// Fills the engine's parameter source for a draw at the world transform, as
// the engine does itself only while it draws a frame.
Ogre::AutoParamDataSource& PrepareParameters(Ogre::SceneManager* sceneManager, Ogre::Viewport* viewport,
                                             const Ogre::Affine3& world, const Ogre::Affine3& view,
                                             const Ogre::Matrix4& projection)
{
    auto* parameters = const_cast<Ogre::AutoParamDataSource*>(sceneManager->_getAutoParamDataSource());
    parameters->setCurrentRenderable(nullptr);
    if (viewport)
        parameters->setCurrentRenderTarget(viewport->getTarget());
    parameters->setCurrentSceneManager(sceneManager);
    parameters->setWorldMatrices(&world, 1);
    parameters->setCurrentCamera(&ManualDrawCamera::With(sceneManager, view, projection), false);
    return *parameters;
}
}

void DrawOperationManually(Ogre::SceneManager* sceneManager, Ogre::RenderOperation& operation, Ogre::Pass* pass,
                           Ogre::Viewport* viewport, const Ogre::Affine3& world, const Ogre::Affine3& view,
                           const Ogre::Matrix4& projection)
{
    if (viewport)
        SceneManagerSteps::SetViewport(sceneManager, viewport);
    const Ogre::Pass* used = sceneManager->_setPass(pass);
    PrepareParameters(sceneManager, viewport, world, view, projection);
    SceneManagerSteps::UpdateProgramParameters(sceneManager, used);
    sceneManager->getDestinationRenderSystem()->_render(operation);
}

Ogre::Matrix4 ManualWorldViewProjection(Ogre::SceneManager* sceneManager, Ogre::Viewport* viewport,
                                        const Ogre::Affine3& world, const Ogre::Affine3& view,
                                        const Ogre::Matrix4& projection)
{
    return PrepareParameters(sceneManager, viewport, world, view, projection).getWorldViewProjMatrix();
}

void DrawManually(Ogre::SceneManager* sceneManager, Ogre::Renderable* renderable, Ogre::Pass* pass,
                  Ogre::Viewport* viewport, const Ogre::Affine3& view, const Ogre::Matrix4& projection,
                  const Ogre::LightList* lights, Ogre::IndexData* indices)
{
    Ogre::RenderOperation operation;
    renderable->getRenderOperation(operation);
    if (indices)
        operation.indexData = indices;
    // A skinned renderable may hand over one matrix per bone; the draw takes the
    // first. The room stays, so that draws allocate nothing once it fits the most.
    thread_local std::vector<Ogre::Matrix4> world;
    world.resize(std::max<unsigned short>(renderable->getNumWorldTransforms(), 1));
    renderable->getWorldTransforms(world.data());

    // A mirrored view turns the winding round; the engine does that only for
    // the reflected camera of a frame in progress.
    Ogre::RenderSystem* renderSystem = Ogre::Root::getSingleton().getRenderSystem();
    const bool invertedBefore = renderSystem->getInvertVertexWinding();
    renderSystem->setInvertVertexWinding(view.linear().Determinant() < 0.0f);
    // The engine hands programs their lights through its parameter source.
    auto* parameters = const_cast<Ogre::AutoParamDataSource*>(sceneManager->_getAutoParamDataSource());
    if (lights)
    {
        parameters->setCurrentLightList(lights);
        sceneManager->_markGpuParamsDirty(Ogre::GPV_LIGHTS);
    }
    DrawOperationManually(sceneManager, operation, pass, viewport, Ogre::Affine3(world.front()), view, projection);
    renderSystem->setInvertVertexWinding(invertedBefore);
    // The list belongs to the object; the source must not keep it.
    if (lights)
        parameters->setCurrentLightList(&kNoLights);
}
