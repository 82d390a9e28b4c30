#include "ManualDraw.h"

#include <OgreMatrix3.h>
#include <OgreMatrix4.h>
#include <OgreRenderOperation.h>
#include <OgreRenderSystem.h>
#include <OgreRenderable.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>

void DrawManually(Ogre::SceneManager* sceneManager, Ogre::Renderable* renderable, Ogre::Pass* pass,
                  Ogre::Viewport* viewport, const Ogre::Affine3& view, const Ogre::Matrix4& projection)
{
    Ogre::RenderOperation operation;
    renderable->getRenderOperation(operation);
    Ogre::Matrix4 world;
    renderable->getWorldTransforms(&world);

    // A mirrored view turns the winding round; the engine does that only for
    // the reflected camera of a frame in progress.
    Ogre::RenderSystem* renderSystem = Ogre::Root::getSingleton().getRenderSystem();
    const bool invertedBefore = renderSystem->getInvertVertexWinding();
    renderSystem->setInvertVertexWinding(view.linear().Determinant() < 0.0f);
    sceneManager->manualRender(&operation, pass, viewport, Ogre::Affine3(world), view, projection);
    renderSystem->setInvertVertexWinding(invertedBefore);
}
