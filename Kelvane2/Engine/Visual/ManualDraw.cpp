#include "ManualDraw.h"

#include <OgreAutoParamDataSource.h>
#include <OgreLight.h>
#include <OgreMatrix3.h>
#include <OgreMatrix4.h>
#include <OgreRenderOperation.h>
#include <OgreRenderSystem.h>
#include <OgreRenderable.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>

#include <algorithm>
#include <vector>

namespace
{
const Ogre::LightList kNoLights;
}

void DrawManually(Ogre::SceneManager* sceneManager, Ogre::Renderable* renderable, Ogre::Pass* pass,
                  Ogre::Viewport* viewport, const Ogre::Affine3& view, const Ogre::Matrix4& projection,
                  const Ogre::LightList* lights)
{
    Ogre::RenderOperation operation;
    renderable->getRenderOperation(operation);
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
    // The engine hands programs their lights through its parameter source,
    // which it owns and fills itself only while it draws a frame.
    auto* parameters = const_cast<Ogre::AutoParamDataSource*>(sceneManager->_getAutoParamDataSource());
    if (lights)
    {
        parameters->setCurrentLightList(lights);
        sceneManager->_markGpuParamsDirty(Ogre::GPV_LIGHTS);
    }
    sceneManager->manualRender(&operation, pass, viewport, Ogre::Affine3(world.front()), view, projection);
    renderSystem->setInvertVertexWinding(invertedBefore);
    // The list belongs to the object; the source must not keep it.
    if (lights)
        parameters->setCurrentLightList(&kNoLights);
}
