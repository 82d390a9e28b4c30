#pragma once

#include <BaseApplication.h>
#include <CBillBoardSystem.h>

#include <OgreRenderQueueListener.h>

#include <string>

namespace Orbelline3D
{
class COrbellineCameraManager;
class CStarrySky;
class CStarrySkyGrid;
class CSun;
}

// The stargazing scene: a sky map filling the screen with the stars, the
// constellation figures, boundaries, artwork and names, the Moon and the
// planets where they stand now, the sun with its lens flares and the
// celestial grid, seen by the slowly turning sky camera. It is built of the
// globe's sky pieces and owns them, the cameras and the process-wide speed
// control and objects database.
//
// createScene runs on the load thread, frameUpdate and renderQueueStarted on
// the render thread; the setters run on the host's threads under its frame
// mutex, so no two threads touch the scene at once.
class Astrolind : public BaseApplication, public Ogre::RenderQueueListener
{
public:
    explicit Astrolind(const std::string& language);
    ~Astrolind() override;

    bool createScene() override;
    void frameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event) override;
    bool initSoundManager() override;
    // No flag is kept: the sound-volume controller says each time.
    void enableMusic(bool on) override;
    void setMusicVolume(float volume) override;

    // The sun's visibility and lens flares of the display being drawn, at
    // the start of render-queue group 97.
    void renderQueueStarted(Ogre::uint8 queueGroupId, const Ogre::String& invocation, bool& skip) override;

    // Zoom -2..2 of the camera and of what follows its scale; other values
    // and NaN are ignored.
    void SetZoom(float zoom);
    // Reloads the sky's artwork and the large textures at full (on) or
    // reduced size; fonts, outlines and arrows stay.
    void SetHighResTexturesEnabled(bool on);
    // -1..1: the faintest star of the sky map, from the tuning minimum
    // through the middle value to the maximum.
    void SetStarBrightness(float brightness);
    // 0..1: the captions' size between the tuning's custom scales.
    void SetFontScale(float scale);
    // 0..1: the planets' and the Moon's size and their captions' shift, from
    // the tuning minima (0) to full size (1); eased when animated.
    void SetPlanetsSize(float size, bool animated);

    // The kinds of the "bb" billboard nodes: 1 for "bb_", 0 for "bb2_", 2 for
    // "bb3_" followed by a name; -1 for any other name.
    static int BillboardMode(const std::string& nodeName);
    // The observer's latitude and longitude (0..360) in degrees under a
    // point seen from the globe's centre, +Z north.
    static void ObserverAngles(const Ogre::Vector3& position, double& latitude, double& longitude);

    std::string databaseFileName = "Objects.db";
    // Last accepted by SetZoom.
    float zoom = 0.0f;
    // The sky tour's clock speed; the host writes the user's value.
    float rotationSpeed = 0.1f;
    // Owned; the sky tour is its only and current camera.
    Orbelline3D::COrbellineCameraManager* cameraManager = nullptr;
    CBillBoardSystem billboards;
    // Owned, null until createScene makes them.
    Orbelline3D::CSun* sun = nullptr;
    Orbelline3D::CStarrySky* starrySky = nullptr;
    Orbelline3D::CStarrySkyGrid* skyGrid = nullptr;
    bool highResTextures = true;

protected:
    void CreateCameras();
    void CreateStarrySky();
    void LoadConstellations();
    void CreateBillboards();
    // The reduction the scene loader applies to the textures it loads next.
    static void SetTextureReduction(bool reduce, uint32_t fromWidth);
};
