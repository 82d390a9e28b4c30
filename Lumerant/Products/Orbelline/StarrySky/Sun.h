#pragma once

namespace Ogre
{
class SceneNode;
}

namespace Orbelline3D
{
class CLensFlaresSystem;

// The sun of the globe scene, as the globe's lighting, atmosphere and
// sky read it. Its update places the node 3e8 units from the globe's centre
// along the sun's direction.
class CSun
{
public:
    virtual ~CSun() = default;

    Ogre::SceneNode* GetNode() const { return m_Node; }
    CLensFlaresSystem* GetLensFlares() const { return m_LensFlares; }
    bool IsLensFlareEnabled() const { return m_LensFlareEnabled; }
    void SetLensFlareEnabled(bool enabled) { m_LensFlareEnabled = enabled; }

    // The sun node's distance from the globe's centre.
    static constexpr float kDistance = 3e8f;

protected:
    // Null while the sun has no node.
    Ogre::SceneNode* m_Node = nullptr;
    // The user's lens-flare switch.
    bool m_LensFlareEnabled = true;
    // The flares drawn around the sun; null while there are none.
    CLensFlaresSystem* m_LensFlares = nullptr;
};
}
