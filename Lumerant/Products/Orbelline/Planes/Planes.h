#pragma once

#include <CPowerManagerObject.h>
#include <CTuningControlListener.h>
#include <SceneGraphUtil.h>

#include <functional>
#include <string>
#include <vector>

namespace Ogre
{
class SceneManager;
class SceneNode;
}

namespace Orbelline3D
{
class COrbellineMaterialManager;
class CPlane;
struct OrbellineFogSettings;
class CPlaneGroup;

// The engine's walker, which puts everything below a node into a render queue group.
using ::SetRenderQueueGroupRecursive;

// The airplanes layer of the globe: loads the planes pack into the resource
// group "Planes", sorts its models into plane groups by name ("Plane_" +
// group + "_" + anything), keeps the planes' and contrails' materials in step
// with the alpha and fog settings, and tells the power policy whether planes
// fly. The globe scene steps the groups every frame.
class CPlanes : public CPowerManagerObject, public CTuningControlListener
{
public:
    using PlaneCreated = std::function<void(CPlane*)>;

    CPlanes(Ogre::SceneManager* sceneManager, COrbellineMaterialManager* materials);
    ~CPlanes() override;

    void Init(const std::string& file, TuningControl* tuning);
    void SetLightsEnabled(bool enabled);
    // Fog for every plane: the range given, the colour of the fog group's settings.
    void SetFogParameters(float start, float end, const OrbellineFogSettings& settings);
    void SetAlphaParams(float min, float max, float scale, float power, bool planes);
    // The base alpha of the zoom scale: 1 down to the fade-out start, 0 a fade-out length below it.
    float BaseAlphaForScale(float scale) const;

    bool IsAnimating() override { return false; }
    bool HasMovingObjects() override;

    const std::vector<CPlaneGroup*>& GetGroups() const { return m_Groups; }
    void SetPlaneCreated(const PlaneCreated& callback) { m_PlaneCreated = callback; }

private:
    Ogre::SceneManager* m_SceneManager;
    COrbellineMaterialManager* m_MaterialManager;
    std::vector<CPlaneGroup*> m_Groups;
    PlaneCreated m_PlaneCreated;
    float m_fFadeOutStart = -0.5f;
    float m_fFadeOutLength = 0.25f;
    // The nodes the pack made, taken down with the layer.
    std::vector<Ogre::SceneNode*> m_PackNodes;
};
}
