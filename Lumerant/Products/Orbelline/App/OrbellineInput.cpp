// Steering the globe from the keyboard: the held keys, which the frame turns
// into pans, turns and zoom steps, and the north-up toggle.
#include "Orbelline/App/Orbelline.h"

#include "Orbelline/Camera/OrbitalControlledCamera.h"
#include "Orbelline/Camera/StarrySkyCamera.h"
#include "Orbelline/Navigation/Compass.h"
#include "Orbelline/Navigation/OrbellineCameraManager.h"

#include <algorithm>
#include <cmath>

namespace Orbelline3D
{
namespace
{
constexpr float kOrbellineInputEpsilon = 1.1920929e-7f;

// DirectInput key codes.
constexpr int kKeyMinus = 12;
constexpr int kKeyEquals = 13;
constexpr int kKeyW = 17;
constexpr int kKeyA = 30;
constexpr int kKeyS = 31;
constexpr int kKeyD = 32;
constexpr int kKeyLeftShift = 42;
constexpr int kKeyRightShift = 54;
constexpr int kKeyPadMinus = 74;
constexpr int kKeyPadPlus = 78;
constexpr int kKeyUp = 200;
constexpr int kKeyPageUp = 201;
constexpr int kKeyLeft = 203;
constexpr int kKeyRight = 205;
constexpr int kKeyDown = 208;
constexpr int kKeyPageDown = 209;

// The flag a key holds, with the letter keys only while the tuning display
// is off (it takes them); null for a key that steers nothing. Page Up and
// Page Down only end a zoom (released), they never start one.
bool* KeyFlag(COrbelline& scene, int key, bool pressed, bool lettersSteer)
{
    if (key == kKeyUp || (lettersSteer && key == kKeyW))
        return &scene.keyUp;
    if (key == kKeyDown || (lettersSteer && key == kKeyS))
        return &scene.keyDown;
    if (key == kKeyLeft || (lettersSteer && key == kKeyA))
        return &scene.keyLeft;
    if (key == kKeyRight || (lettersSteer && key == kKeyD))
        return &scene.keyRight;
    if (key == kKeyPadMinus || key == kKeyMinus || (!pressed && key == kKeyPageDown))
        return &scene.keyZoomOut;
    if (key == kKeyPadPlus || key == kKeyEquals || (!pressed && key == kKeyPageUp))
        return &scene.keyZoomIn;
    if (key == kKeyLeftShift || key == kKeyRightShift)
        return &scene.keyShift;
    return nullptr;
}

// A key pressed or released: the view is to be drawn again, and a steering
// key holds its flag while it is down.
void HoldKey(COrbelline& scene, int key, bool pressed)
{
    // The tuning display of the mode's values, when the mode has them, else of the scene's.
    TuningControl& values = scene.modeValues ? *scene.modeValues : scene.tuning;
    const bool lettersSteer = values.GetParameter("Tuning.EnableDraw", 0.0f).Value == 0.0f;
    scene.cameraChanged = true;
    scene.captionsDirty = true;
    if (bool* flag = KeyFlag(scene, key, pressed, lettersSteer))
        *flag = pressed;
}

// A zoom step's factor: 1 + change, never below 0.
float ZoomFactor(float change)
{
    return std::max(1.0f + change, 0.0f);
}
}

void COrbelline::onKeyDown(int key)
{
    HoldKey(*this, key, true);
    BaseApplication::onKeyDown(key);
}

void COrbelline::onKeyUp(int key)
{
    HoldKey(*this, key, false);
}

void COrbelline::StepKeyboardNavigation(float dt)
{
    const float time = dt * interfaceClock.speed;
    const bool skyView = cameraManager && cameraManager->GetCurrentType() == kSkyCamera;
    if (keyShift)
    {
        float angle = 0.0f;
        if (keyLeft)
            angle -= time * keyboardRotationSpeed;
        if (keyRight)
            angle += time * keyboardRotationSpeed;
        if (skyView)
            angle = -angle;
        if (std::fabs(angle) > kOrbellineInputEpsilon)
            QueueRotation(angle);
        if (keyUp)
            OnZoom(ZoomFactor(time * keyboardScaleSpeed), 0.5f, 0.5f);
        if (keyDown)
            OnZoom(ZoomFactor(-time * keyboardScaleSpeed), 0.5f, 0.5f);
    }
    else
    {
        const float step = time * keyboardMoveSpeed;
        float x = (keyLeft ? -step : 0.0f) + (keyRight ? step : 0.0f);
        float y = (keyUp ? -step : 0.0f) + (keyDown ? step : 0.0f);
        // The sky is seen from inside: both directions turn round (its
        // camera is never mirrored).
        if (skyView)
        {
            x = -x;
            y = -y;
        }
        if (x * x + y * y > kOrbellineInputEpsilon)
        {
            StopUserAnimations();
            if (orbitalCamera && orbitalCamera->GetAnimationProgress() >= 1.0f && !IsUserInputBlocked())
                panCommands.push_back({panFactor * x, panFactor * y});
            cameraChanged = true;
            captionsDirty = true;
        }
    }
    if (keyZoomIn)
        OnZoom(ZoomFactor(time * keyboardScaleSpeed), 0.5f, 0.5f);
    if (keyZoomOut)
        OnZoom(ZoomFactor(-time * keyboardScaleSpeed), 0.5f, 0.5f);
}

void COrbelline::ToggleNorthUp()
{
    scaleAnimState = kScaleIdle;
    if (cameraManager && cameraManager->GetCurrentType() == kSkyCamera)
    {
        // The sky view starts over: facing north along the horizon, tilted up
        // by its start angle and kept level from now on, with the compass out.
        skyCamera->RotateToNorth(false);
        skyCamera->Update();
        skyCamera->EnterUprightMode();
        if (compass)
            compass->shown = true;
    }
    else if (orbitalCamera)
    {
        orbitalCamera->ToggleNorthLock();
        orbitalCamera->Update();
    }
    cameraChanged = true;
    captionsDirty = true;
}
}
