#pragma once

#include <OgrePrerequisites.h>

#include <cstring>
#include <type_traits>
#include <vector>

// What a hand-drawn glow picture is made of in one frame, written down so
// that a frame whose picture would come out as the last one's can skip the
// drawing and the blur: the view, the scene's fog and ambient light, and for
// every entity the glow looks at whether it is drawn, its place and pose, and
// for a glow object its lights and the state of its material's first pass
// (for an occluder, drawn as depth only, the cut-out of that pass). What cannot be
// told from its state (a pass driven by time, a texture drawn or written
// while the program runs, vertices the program writes, morph animation)
// counts as changed in every frame. Reuses its room, so that a frame in
// steady state allocates nothing. Render thread.
class GlowPictureInputs
{
public:
    // Starts the record of this frame.
    void Begin();
    template <typename T>
    void Add(const T& value)
    {
        static_assert(std::is_trivially_copyable<T>::value, "a value written byte by byte");
        const size_t at = m_Current.size();
        m_Current.resize(at + sizeof(T));
        std::memcpy(m_Current.data() + at, &value, sizeof(T));
    }
    // A picture drawn into: which texture, at which size.
    void AddTarget(const Ogre::TexturePtr& texture);
    void AddSceneLighting(const Ogre::SceneManager& sceneManager);
    // An entity of the glow drawn with its own first passes, or an occluder
    // drawn as depth only; drawn: whether the frame draws it. Its pose is up to date.
    void AddGlowObject(Ogre::Entity& entity, bool drawn);
    void AddOccluder(Ogre::Entity& entity, bool drawn);
    // Something whose picture nobody can tell: this frame counts as changed.
    void AddUnknown() { m_Unknown = true; }
    // Ends the record: true unless it equals the last frame's (which
    // Forget drops); this frame's becomes the last.
    bool Changed();
    // The next frame counts as changed (the picture was not kept).
    void Forget() { m_Last.clear(); }

private:
    // The entity, whether it is drawn and, when it is, its place and pose; returns drawn.
    bool AddShape(Ogre::Entity& entity, bool drawn);
    const Ogre::Pass* AddFirstPass(Ogre::SubEntity& subEntity);
    void AddTexture(const Ogre::TextureUnitState& unit);
    void AddPass(const Ogre::Pass& pass, const Ogre::SubEntity& subEntity);
    void AddParameters(const Ogre::GpuProgramParameters& parameters, const Ogre::SubEntity& subEntity);
    void AddLight(const Ogre::Light& light);

    std::vector<unsigned char> m_Current;
    std::vector<unsigned char> m_Last;
    bool m_Unknown = false;
};
