#pragma once

#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>

#include <memory>
#include <vector>

class CFireflies;

namespace Nightharrow3D
{
// Fireflies at the garden's "Dummy_Firefly<n>" nodes: the first dummy only
// holds the template values ("Fireflies.Dummy_Firefly01" + ".Color.r", ...,
// ".NumFirefliesMax"), which every other dummy's own keys take as their
// defaults; each other dummy gets a swarm in a box around it, sized by its
// ".Size.x/y/z" (1000 each), glowing additively with "Firefly.tga". Made on
// the load thread; Update once per frame on the render thread.
class FireflySwarms : public CTuningControlListener
{
public:
    FireflySwarms();
    ~FireflySwarms() override;

    void Create(Ogre::SceneManager* sceneManager, TuningControl* tuning);
    void Update(Ogre::Camera* camera);

    const std::vector<std::unique_ptr<CFireflies>>& GetSwarms() const { return m_Swarms; }

private:
    std::vector<std::unique_ptr<CFireflies>> m_Swarms;
};
}
