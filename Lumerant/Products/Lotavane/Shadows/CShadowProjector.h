#pragma once

#include "Lotavane/Shadows/CShadowReceiver.h"
#include "Lotavane/Shadows/IShadowCaster.h"

#include <CRandomBlur.h>

#include <memory>
#include <utility>
#include <vector>

namespace Ogre
{
class Camera;
class Entity;
class SceneManager;
}

namespace Lotavane3D
{
// Soft shadows of one group of entities on the next: group i casts onto
// group i + 1. For each pair whose receiving group has entities it keeps a
// caster (a white one when the casting group is empty), a blur of the
// caster's picture (none for a white one) and the receivers. A caster, blur
// or receiver that could not be made stops the projector for good. While
// what the shadow camera sees is out of every window's view, the pictures
// are left as they are until it comes into view. Render thread.
class CShadowProjector
{
public:
    using EntityGroup = std::vector<Ogre::Entity*>;

    // sizes: (preferred, fallback) texture side per pair; staticFlags[i]:
    // group i's silhouettes are drawn once until invalidated.
    CShadowProjector(Ogre::SceneManager* sceneManager, const std::vector<EntityGroup>& groups,
                     const std::vector<std::pair<int, int>>& sizes, Ogre::Camera* camera,
                     const std::vector<bool>& staticFlags);
    ~CShadowProjector();
    CShadowProjector(const CShadowProjector&) = delete;
    CShadowProjector& operator=(const CShadowProjector&) = delete;

    // Draws what is out of date and hands each pair's picture to its receivers.
    void Update();
    // Everything draws again at the next update.
    void Invalidate();

    bool IsEnabled() const { return m_enabled; }
    size_t PairCount() const { return m_casters.size(); }
    IShadowCaster* Caster(size_t pair) const { return m_casters[pair].get(); }
    // Null for a pair whose casting group is empty.
    CRandomBlur* Blur(size_t pair) const { return m_blurs[pair].get(); }
    CShadowReceiver* Receiver(size_t pair) const { return m_receivers[pair].get(); }

private:
    bool AllValid() const;

    Ogre::SceneManager* m_sceneManager;
    std::vector<std::unique_ptr<IShadowCaster>> m_casters;
    std::vector<std::unique_ptr<CRandomBlur>> m_blurs;
    std::vector<std::unique_ptr<CShadowReceiver>> m_receivers;
    Ogre::Camera* m_camera;
    bool m_enabled = true;
};
}
