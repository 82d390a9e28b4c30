#pragma once

#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>
#include <OgreSharedPtr.h>
#include <OgreVector.h>

#include <memory>
#include <string>
#include <vector>

class LensFlareSprite;

// The lens flares of one bright light: sprites on the line from the light's
// screen position through the screen centre. They fade in and out over the
// show and hide times as an occlusion query finds the light visible or
// covered, and fade with the angle between the view and the light. Owns the
// sprites and the query's point entity "LensFlares<n>" (not in the scene
// graph). Per frame: Update once, then TestOcclusion and Render while each
// display viewport is drawn. Render thread.
class LensFlaresSystem : public CTuningControlListener
{
public:
    LensFlaresSystem(Ogre::SceneManager* sceneManager, const Ogre::Vector3& lightPosition, float hideTime,
                     float showTime);
    ~LensFlaresSystem() override;

    LensFlaresSystem(const LensFlaresSystem&) = delete;
    LensFlaresSystem& operator=(const LensFlaresSystem&) = delete;

    // Adds a flare at position (0 at the light, 1 at its mirror point); returns
    // its index. The second argument is not used.
    int AddFlare(const std::string& textureName, float unused, float position);
    // Links <prefix>ShowTime, HideTime, HideAngleMin, HideAngleMax (degrees) and
    // Flare<nn>.Size, .Position, .Alpha of the flares added so far. Call it
    // before the first Update.
    void AddToTuningControl(const std::string& prefix, TuningControl* control);

    // Once per frame: advances the fade by what the last frame's tests saw and
    // sets this frame's alpha from it and the view angle.
    void Update(Ogre::Camera* camera);
    // Counts the light as visible when a point drawn at it passes the depth test
    // of the viewport being rendered.
    void TestOcclusion(Ogre::Camera* camera, Ogre::Viewport* viewport);
    // Places the sprites for the viewport (the whole span in span mode).
    void Render(Ogre::Camera* camera, Ogre::Viewport* viewport);

    float GetFade() const { return m_Fade; }
    float GetAlpha() const { return m_Alpha; }
    bool IsVisible() const { return m_Visible; }
    float GetHideTime() const { return m_HideTime; }
    float GetShowTime() const { return m_ShowTime; }
    size_t GetFlareCount() const { return m_Flares.size(); }
    const LensFlareSprite& GetSprite(size_t index) const { return *m_Flares[index].sprite; }
    Ogre::Entity* GetTestEntity() const { return m_TestEntity; }

    float sizeFactor = 1.0f;

private:
    struct Flare
    {
        std::unique_ptr<LensFlareSprite> sprite;
        float size;
        float position;
        float alpha;
    };

    // The fade's clock, on the engine clock's total time.
    struct Stopwatch
    {
        float last = 0.0f;
        float elapsed = 0.0f;
        float speed = 1.0f;
        bool started = false;

        float Read();
        void Restart(float value);
    };

    float Fade();

    Ogre::Vector3 m_LightPosition;
    float m_HideTime;
    float m_ShowTime;
    std::vector<Flare> m_Flares;
    Stopwatch m_Stopwatch;
    bool m_Visible = false;
    bool m_FadingOut = false;
    bool m_FadingIn = false;
    float m_Fade = 0.0f;
    float m_Alpha = 0.0f;
    float m_HideAngleMin = 0.0f;
    float m_HideAngleMax = 0.0f;
    Ogre::SceneManager* m_SceneManager;
    Ogre::MeshPtr m_TestMesh;
    Ogre::Entity* m_TestEntity = nullptr;
};
