#pragma once

#include <OgrePrerequisites.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class CTuningControlListener;
class ProjectedShadowPass;

// Blob shadows of walking figures: one sub-entity of the scene (a soft
// round picture) drawn with "UnitShadow" into a projected-shadow pass once
// per figure, moved to the figure's world position ("position") and scaled
// by "Units.Shadow.Scale" ("size"), in the colour "Units.Shadow.r", ".g",
// ".b" ("shadowColor"). The blob entity is shown only while it is drawn.
// The picture is drawn again only while what it shades is in view and a
// figure, the shadow camera or the tuning of the blob changed since it was
// last drawn. Set up on the load thread; Draw runs on the render thread
// every frame.
class UnitBlobShadows
{
public:
    UnitBlobShadows();
    ~UnitBlobShadows();
    UnitBlobShadows(const UnitBlobShadows&) = delete;
    UnitBlobShadows& operator=(const UnitBlobShadows&) = delete;

    // Takes the entity and links the parameters through the listener; false
    // (and nothing drawn later) without the entity or the material. The blob
    // keeps the picture of its own material's first texture unit.
    bool Init(Ogre::SceneManager* sceneManager, CTuningControlListener& links,
              const std::string& entity = "Unit_shadow_01");
    // The pass's picture: one blob at each node's world position.
    void Draw(ProjectedShadowPass& pass, const std::vector<Ogre::SceneNode*>& figures);

private:
    Ogre::Entity* m_Blob = nullptr;
    Ogre::Pass* m_Pass = nullptr;
    // Brings the blob up to date; never drawn.
    std::unique_ptr<Ogre::RenderQueue> m_Queue;
    // The blob's size or colour changed since the picture was last drawn.
    std::shared_ptr<std::atomic<bool>> m_Retuned = std::make_shared<std::atomic<bool>>(true);
};
