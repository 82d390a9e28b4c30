#pragma once

#include <OgrePrerequisites.h>

#include <string>
#include <vector>

class CTuningControlListener;
class ProjectedShadowPass;

// Blob shadows of walking figures: one sub-entity of the scene (a soft
// round picture) drawn with "UnitShadow" into a projected-shadow pass once
// per figure, moved to the figure's world position ("position") and scaled
// by "Units.Shadow.Scale" ("size"), in the colour "Units.Shadow.r", ".g",
// ".b" ("shadowColor"). The blob entity is shown only while it is drawn.
// Set up on the load thread; Draw runs on the render thread every frame,
// after the pass is cleared.
class UnitBlobShadows
{
public:
    // Takes the entity and links the parameters through the listener; false
    // (and nothing drawn later) without the entity or the material. The blob
    // keeps the picture of its own material's first texture unit.
    bool Init(Ogre::SceneManager* sceneManager, CTuningControlListener& links,
              const std::string& entity = "Unit_shadow_01");
    // One blob at each node's world position.
    void Draw(ProjectedShadowPass& pass, const std::vector<Ogre::Node*>& figures) const;

private:
    Ogre::Entity* m_Blob = nullptr;
    Ogre::Pass* m_Pass = nullptr;
};
