#pragma once

#include "Common/Shadows/ProjectedShadowPass.h"
#include "Common/Shadows/ProjectedShadowReceivers.h"

#include <OgrePrerequisites.h>

#include <memory>
#include <string>
#include <vector>

class TuningControl;

namespace FennmarchNS
{
// Soft shadows of the festive walk's units: every frame the casters are
// drawn flat into two textures, as "Camera_DirectShadow" and
// "Camera_AmbientShadow" see them (each required: a missing one ends the
// load), both blurred and projected onto "_shadow" twins of the receivers
// listed in "Shadowed.txt" (found case-insensitively when the file is
// spelled otherwise), each twin sub-entity with its own "ProjShadowSolid"
// clone. Texture sizes ("Shadow.Texture.Width", ".Height") that are 0 or
// no powers of two give no shadows and one log line. The colours and blur
// settings ("Shadow.DirectShadows.*", "Shadow.AmbientShadows.*") are read
// once per process. Made on the load thread, rendered on the render thread.
class UnitShadows
{
public:
    UnitShadows(Ogre::SceneManager* sceneManager, Ogre::Camera* sceneCamera, TuningControl* tuning);
    ~UnitShadows();
    UnitShadows(const UnitShadows&) = delete;
    UnitShadows& operator=(const UnitShadows&) = delete;

    bool IsActive() const { return m_direct && m_direct->IsActive() && m_ambient && m_ambient->IsActive(); }
    void Render(const std::vector<Ogre::Entity*>& casters);

    ProjectedShadowPass* Direct() const { return m_direct.get(); }
    ProjectedShadowPass* Ambient() const { return m_ambient.get(); }
    const ProjectedShadowReceivers& Receivers() const { return m_receivers; }

    // The name the list of receivers has in the resource groups: "Shadowed.txt",
    // else a file of that name in other letter case; empty when there is none.
    static std::string ReceiverListName();

private:
    void ApplyBlurSettings(ProjectedShadowPass& pass, const std::string& prefix);

    std::unique_ptr<ProjectedShadowPass> m_direct;
    std::unique_ptr<ProjectedShadowPass> m_ambient;
    ProjectedShadowReceivers m_receivers;
};
}
