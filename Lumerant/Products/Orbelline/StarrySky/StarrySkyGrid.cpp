#include "Orbelline/StarrySky/StarrySkyGrid.h"

#include "Orbelline/Captions/StaticText3D.h"
#include "Orbelline/Lines/LineRenderable.h"
#include "Orbelline/StarrySky/EclipticLine.h"
#include "Orbelline/StarrySky/HorizonLine.h"
#include "Orbelline/StarrySky/StarrySkyGridMeridiansMinor.h"
#include "Orbelline/StarrySky/StarrySkyGridParallelsMinor.h"

#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>

namespace Orbelline3D
{
namespace
{
constexpr uint8_t kStarrySkyGridLineGroup = 43;
constexpr uint8_t kStarrySkyGridCaptionGroup = 44;
}

CStarrySkyGrid::CStarrySkyGrid(Ogre::SceneManager* sceneManager, TextureFont* font, Ogre::SceneNode* skyNode)
    : m_SceneManager(sceneManager)
    , m_Font(font)
    , m_CaptionText(std::make_unique<CStaticText3D>(sceneManager, font, skyNode, "", "StaticText3DNoLighting"))
{
    CStaticText3D* text = m_CaptionText.get();
    AddPart(new CStarrySkyGridMeridians(sceneManager, text, skyNode));
    AddPart(new CStarrySkyGridParallels(sceneManager, text, skyNode));
    AddPart(new CStarrySkyGridMeridiansMinor(sceneManager, text, skyNode));
    AddPart(new CStarrySkyGridParallelsMinor(sceneManager, text, skyNode));
    AddPart(new CEclipticLine(sceneManager, text, skyNode));
    m_HorizonNode = sceneManager->getRootSceneNode()->createChildSceneNode(MakeUniqueName("horizon"));
    m_Horizon = new CHorizonLine(sceneManager, text, m_HorizonNode);
    AddPart(m_Horizon);
}

CStarrySkyGrid::~CStarrySkyGrid()
{
    m_Parts.clear();
    if (Ogre::SceneNode* parent = m_HorizonNode->getParentSceneNode())
        parent->removeAndDestroyChild(m_HorizonNode->getName());
    m_CaptionText.reset();
}

void CStarrySkyGrid::AddPart(CStarrySkyGridPart* part)
{
    const bool held = std::any_of(m_Parts.begin(), m_Parts.end(),
                                  [part](const std::unique_ptr<CStarrySkyGridPart>& own) { return own.get() == part; });
    if (m_bInitialised || held || part == nullptr)
        return;
    m_Parts.emplace_back(part);
}

void CStarrySkyGrid::Init(TuningControl* tuning, const Ogre::Camera* camera)
{
    // The captions are laid to read upright in the camera's view as it is
    // now: on which side of it north lies decides the way they run.
    for (const auto& part : m_Parts)
        part->SetViewUp(part->GetParentNode()->_getDerivedOrientation().Inverse() * camera->getDerivedUp());
    m_TuningPrefix = "StarrySkyGrid.";
    for (const auto& part : m_Parts)
    {
        part->Init(tuning, m_TuningPrefix);
        part->InitCaptions();
    }
    m_CaptionText->Build();
    m_CaptionText->SetShadowColor(Ogre::ColourValue(0.0f, 0.0f, 0.0f, 0.0f));
    m_bInitialised = true;
}

void CStarrySkyGrid::Update(const Ogre::Camera* camera)
{
    for (const auto& part : m_Parts)
        part->Update(camera);
    m_CaptionText->Update();
    m_Horizon->UpdateHorizon(camera);
}

void CStarrySkyGrid::UpdateForScale(float scale)
{
    for (const auto& part : m_Parts)
        part->SetRelativeScale(scale);
    m_CaptionText->SetShadowColor(Ogre::ColourValue(0.0f, 0.0f, 0.0f, 0.0f));
}

void CStarrySkyGrid::SetLineWidth(float scale)
{
    for (const auto& part : m_Parts)
        part->SetWidthScale(scale);
}

void CStarrySkyGrid::SetRenderQueueGroups()
{
    for (const auto& part : m_Parts)
        part->SetRenderQueueGroup(kStarrySkyGridLineGroup);
    m_CaptionText->m_uRenderQueueGroup = kStarrySkyGridCaptionGroup;
    for (Ogre::Entity* entity : m_CaptionText->GetEntities())
        entity->setRenderQueueGroup(kStarrySkyGridCaptionGroup);
}

void CStarrySkyGrid::SetVisible(bool visible, bool animated)
{
    m_bVisible = visible;
    for (const auto& part : m_Parts)
        part->SetVisible(visible, visible, animated);
    if (m_CaptionText->m_bVisible != visible)
        m_CaptionText->SetVisible(visible);
}

void CStarrySkyGrid::AddPickObjects(CObjectPicker* picker)
{
    for (const auto& part : m_Parts)
        part->AddPickObjects(picker);
}

void CStarrySkyGrid::RemovePickObjects(CObjectPicker* picker)
{
    for (const auto& part : m_Parts)
        part->RemovePickObjects(picker);
}

bool CStarrySkyGrid::IsAnimating()
{
    // A fade that began at the parts' own time 0 starts at 0.
    return std::any_of(m_Parts.begin(), m_Parts.end(),
                       [](const std::unique_ptr<CStarrySkyGridPart>& part) { return part->GetFadeStart() >= 0.0f; });
}
}
