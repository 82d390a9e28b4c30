#pragma once

#include <CTuningControlListener.h>

#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <memory>
#include <string>
#include <vector>

namespace Orbelline3D
{
class CLensFlareBillBoard;

// The sun's lens flares: screen sprites on the line from the light's screen
// point through the screen centre, faded near the view axis and scaled with
// the viewport's height. The sun adds the flares and writes the light's
// position; Update runs for each display when render-queue group 97 starts.
// Render thread.
class CLensFlaresSystem : public CTuningControlListener
{
public:
    struct Flare
    {
        std::unique_ptr<CLensFlareBillBoard> billboard;
        float size = 256.0f;
        // 0 at the light, 1 at its mirror point through the screen centre.
        float position = 0.0f;
        float alpha = 1.0f;
    };

    explicit CLensFlaresSystem(Ogre::SceneManager* sceneManager);
    ~CLensFlaresSystem() override;

    // P + "HideAngleMin" (0.5), "HideAngleMax" (7, degrees) and per flare
    // P + "Flare<nn>.Size" (200), ".Position" ((n + 1) / 10), ".Alpha" (1).
    void AddToTuningControl(const std::string& prefix, TuningControl* tuning);
    // Places the flares for the current viewport (the whole span in span
    // mode) at alpha visibility x flare alpha x brightness, faded near the
    // view axis; nothing while disabled or without a viewport camera.
    void Update(float visibility);
    // Switches the flares on or off; off hides every flare at once, not at
    // the next update.
    void SetEnabled(bool on);

    float referenceHeight = 1600.0f;
    Ogre::Vector3 lightPosition = Ogre::Vector3::ZERO;
    std::vector<Flare> flares;
    float hideAngleMin = 0.0f;
    float hideAngleMax = 0.0f;
    bool enabled = false;
    float brightness = 1.0f;
    float pixelFactor = 1.0f;

private:
    Ogre::SceneManager* m_SceneManager;
};
}
