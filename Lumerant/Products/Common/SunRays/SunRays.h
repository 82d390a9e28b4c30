#pragma once

#include <LocalClock.h>

#include <OgrePrerequisites.h>

#include <vector>

// Ray billboards that come and go: a few of the scene's ray entities are
// shown at a time, each fading in, holding and fading out over random
// durations before another takes its place; a ray also fades while the
// camera is near its axis (the node's Z axis). The scene application owns it,
// adds the rays while it builds the scene and calls Update once per frame on
// the render thread. Times are seconds of engine time.
class SunRays
{
public:
    struct Ray
    {
        LocalClock clock;
        Ogre::Entity* entity = nullptr;
        bool active = false;
        bool shown = true;
        float showTime = 0.0f;
        float hideTime = 0.0f;
        float lifeTime = 0.0f;
        float maxOpacity = 1.0f;
        float hideDistanceMin = 0.0f;
        float hideDistanceMax = 0.001f;
        // The opacity given to the material at the last update.
        float opacity = 0.0f;
    };

    SunRays() = default;
    SunRays(const SunRays&) = delete;
    SunRays& operator=(const SunRays&) = delete;

    // Makes the entity's material an additive blend weighted by alpha without
    // depth writing, hides the entity and appends it as an inactive ray. An
    // entity without a material pass is no ray: it is hidden and skipped.
    void AddRay(Ogre::Entity* entity);
    // One frame; the camera may be null (no fading near the axis).
    void Update(Ogre::Camera* camera);

    // The hide distances of every ray, the smaller value as the minimum.
    void SetHideDistances(float a, float b);
    // The opacity every ray reaches when fully shown.
    void SetMaxOpacity(float opacity);

    std::vector<Ray>& GetRays() { return m_Rays; }
    int GetActiveCount() const { return m_ActiveCount; }

    float m_LifeTimeMin = 0.0f;
    float m_LifeTimeMax = 0.0f;
    float m_ShowTimeMin = 0.0f;
    float m_ShowTimeMax = 0.0f;
    float m_HideTimeMin = 0.0f;
    float m_HideTimeMax = 0.0f;
    int m_SimultaneousMin = 0;
    int m_SimultaneousMax = 0;
    // A disabled object leaves its rays alone.
    bool m_Enabled = true;

private:
    void Activate(Ray& ray);
    void ActivateRandomInactive();
    // Advances one ray; false once it is inactive.
    bool UpdateRay(Ray& ray, Ogre::Camera* camera);
    static void ApplyOpacity(Ray& ray, float opacity);

    std::vector<Ray> m_Rays;
    LocalClock m_Clock;
    int m_ActiveCount = 0;
    // The first spawn check happens at the first update.
    float m_SpawnInterval = 0.0f;
};
