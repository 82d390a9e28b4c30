// The airplanes layer of the globe and the camera-facing lights of its planes.
#include "Orbelline/App/Orbelline.h"

#include "Orbelline/App/LightBillboardListener.h"
#include "Orbelline/Planes/GlobeCameraPosition.h"
#include "Orbelline/Planes/Plane.h"
#include "Orbelline/Planes/PlaneGroup.h"
#include "Orbelline/Planes/Planes.h"

#include <CPowerManager.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <deque>

namespace Orbelline3D
{
namespace
{
constexpr uint8_t kPlanesQueue = 99;
// Steps the planes take before their first frame, so that the sky is not empty.
constexpr int kWarmUpPasses = 200;

bool PlanesShowIn(int lightingMode)
{
    return lightingMode == 2 || lightingMode == 3;
}
}

void COrbelline::InitFlyingObjects()
{
    planes = std::make_unique<CPlanes>(sceneManager, materialManager.get());
    const CPlanes::PlaneCreated attach = [this](CPlane* plane) { AttachPlaneBillboards(plane); };
    for (CPlaneGroup* group : planes->GetGroups())
        group->SetPlaneCreated(attach);
    planes->SetPlaneCreated(attach);
    planes->Init("planes.SSS", &tuning);

    for (CPlaneGroup* group : planes->GetGroups())
    {
        for (const std::shared_ptr<CPlane>& plane : group->GetPlanes())
            SetRenderQueueGroupRecursive(plane->GetNode(), kPlanesQueue);
        group->SetTraceRenderQueueGroup(kPlanesQueue);
    }

    planesVisible = PlanesShowIn(lightingMode);
    planes->SetLightsEnabled(planesVisible);
    for (CPlaneGroup* group : planes->GetGroups())
        group->enabled = planesVisible;

    for (int pass = 0; pass < kWarmUpPasses; ++pass)
    {
        GlobeCameraPosition() = camera->getDerivedPosition();
        for (CPlaneGroup* group : planes->GetGroups())
            group->Update();
        sceneManager->getRootSceneNode()->_update(true, false);
    }
    CPowerManager::getSingleton().AddParticipant(planes.get());
}

void COrbelline::AttachPlaneBillboards(CPlane* plane)
{
    Ogre::SceneNode* cameraNode = camera->getParentSceneNode();
    std::deque<Ogre::SceneNode*> walk{plane->GetNode()};
    while (!walk.empty())
    {
        Ogre::SceneNode* node = walk.front();
        walk.pop_front();
        if (node->getName().rfind("bb2_", 0) == 0)
        {
            node->setInheritOrientation(false);
            node->setListener(new LightBillboardListener(&billboards));
            billboards.Add(node, cameraNode, CBillBoard::kFaceCamera);
        }
        for (Ogre::Node* child : node->getChildren())
            if (auto* childNode = dynamic_cast<Ogre::SceneNode*>(child))
                walk.push_back(childNode);
    }
}
}
