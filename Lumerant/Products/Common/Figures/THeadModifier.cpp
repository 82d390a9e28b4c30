#include "Common/Figures/THeadModifier.h"

#include "Common/Skeleton/FindAttachmentBone.h"

#include <SceneGraphUtil.h>

#include <OgreBone.h>
#include <OgreSceneNode.h>

void AddHeadModifiers(std::vector<THeadModifier>& heads, Ogre::SceneManager* sceneManager, TuningControl* tuning,
                      const std::string& nodePattern, const Ogre::Vector3& headAxis, const Ogre::Vector3& forward,
                      const std::string& prefix)
{
    for (Ogre::SceneNode* node : FindSceneNodes(nodePattern, nullptr, sceneManager))
    {
        THeadModifier head;
        head.modifier = std::make_unique<CRotateToCameraModifier>(headAxis, forward);
        head.modifier->AddToTuningControl(tuning, prefix);
        head.head = node;
        head.bone = FindAttachmentBone(sceneManager, node);
        heads.push_back(std::move(head));
    }
}

void UpdateHeadModifiers(std::vector<THeadModifier>& heads, Ogre::Camera* camera)
{
    for (THeadModifier& head : heads)
    {
        head.modifier->SetCamera(camera);
        head.modifier->Modify(head.head);
        if (head.bone)
            head.bone->setOrientation(head.head->getOrientation());
    }
}
