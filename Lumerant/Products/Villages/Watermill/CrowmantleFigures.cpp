// The haunted watermill's figures: witches, imps and spiders playing
// "UnitAnimations.txt" with their heads turning to a near camera, and the
// skeletons looping their own animation that speak when they look.
#include "Villages/Watermill/Crowmantle.h"

#include "Common/Figures/ScriptedNodes.h"

#include <MaterialCloning.h>
#include <NodeObject.h>
#include <ObjectManager.h>
#include <OgreBASSSound.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>

namespace
{
const ScriptedNodesSetUp kFigures = {"(Unit_(Little_)?(witch|imp))\\d\\d", "DiffuseLightmapSkin",
                                     "(Unit_(Little_)?(witch|imp)|Spider)\\d\\d_(Bip01|armature#Spider\\d\\dHub)",
                                     "UnitAnimations.txt"};
constexpr int kSkeletons = 4;
}

void Crowmantle::InitWitches()
{
    SetUpScriptedNodes(m_witchAnimations, sceneManager, kFigures);
    AddHeadModifiers(m_witchHeads, sceneManager, &tuning,
                     "Unit_(Little_)?(witch|imp)0\\d_Bip01#Unit_witch0\\d_Bip01 Head", Ogre::Vector3::UNIT_X,
                     Ogre::Vector3::NEGATIVE_UNIT_Z, "WitchHeads");
}

void Crowmantle::InitSkeletonAnimations()
{
    for (int n = 1; n <= kSkeletons; ++n)
    {
        const std::string name = FormatString("Skeleton%02i", n);
        if (!sceneManager->hasEntity(name))
            continue;
        Ogre::Entity* skeleton = sceneManager->getEntity(name);
        if (skeleton->getNumSubEntities() > 0)
            CloneMaterial("DiffuseLightmapSkin", skeleton->getSubEntity(0)->getMaterialName(), Ogre::RGN_DEFAULT);
        const std::string rig = name + "_metarig";
        if (!sceneManager->hasSceneNode(rig))
            continue;
        NodeObject* object = ObjectManager::getSingleton().GetNodeObject(sceneManager->getSceneNode(rig));
        object->StartAnimation(object->GetAnimationStart(), object->GetAnimationEnd(), 0.0f, 1.0f, -1, true, false);
    }
    AddHeadModifiers(m_skeletonHeads, sceneManager, &tuning, "Skeleton\\d\\d_metarig#spine\\.004",
                     Ogre::Vector3::UNIT_Z, Ogre::Vector3::UNIT_X, "SkeletonHeads");
    for (THeadModifier& head : m_skeletonHeads)
        head.modifier->SetStartCallback([this](Ogre::Node* node) { SpeakFrom(node); });
}

void Crowmantle::SpeakFrom(Ogre::Node* head)
{
    if (!soundsEnabled || m_skeletonSounds.m_Items.empty())
        return;
    OgreBASS::CSound* voice = m_skeletonSounds.Next();
    // A voice whose file is missing keeps its place in the draw and stays silent.
    if (!voice)
        return;
    voice->Set3DPosition(head->_getDerivedPosition());
    voice->Play(false);
}
