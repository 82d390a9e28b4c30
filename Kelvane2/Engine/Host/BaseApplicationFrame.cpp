// What the scene application does every frame and between frames.
#include "BaseApplication.h"

#include "CFader.h"
#include "CGlobalTimer.h"
#include "CRandomSoundGroup.h"
#include "LoadingScreen.h"
#include "ObjectModifier.h"

#include <OffscreenRenderer.h>
#include <TextureText.h>
#include <util.h>

#include <BASSLibrary.h>
#include <BASSSoundManager.h>
#include <OgreBASSSound.h>
#include <OgreTimer.h>

#include <OgreAnimationState.h>
#include <OgreCamera.h>
#include <OgreRectangle2D.h>
#include <OgreRenderSystem.h>
#include <OgreRenderTexture.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreTechnique.h>
#include <OgreViewport.h>

#include <algorithm>
#include <cmath>

namespace
{
// A transition brightness at or above 254/255 hides the black overlay.
const float kOverlayThreshold = 0.99607843f;
// The sound ramp goes from silence to full in 1.5 s of engine time.
const float kSoundRampPerSecond = 0.6666667f;
const Ogre::ColourValue kFrameCounterColour(1.0f, 0.647f, 0.0f, 1.0f);

std::tm LocalTimeOf(std::time_t t)
{
    std::tm result{};
    localtime_r(&t, &result);
    return result;
}

void RunCallbacks(const std::vector<std::function<void(BaseApplication*)>>& callbacks, BaseApplication* application)
{
    for (const auto& callback : callbacks)
        callback(application);
}

// OGRE's scene manager has no setter for its current viewport; a derived
// class may reach the protected member of any scene manager through a
// pointer to it.
struct CurrentViewportAccess : Ogre::SceneManager
{
    static void Set(Ogre::SceneManager& manager, Ogre::Viewport* viewport)
    {
        manager.*(&CurrentViewportAccess::mCurrentViewport) = viewport;
    }
};
}

void BaseApplication::RecordCurrentViewport(WindowRecord* record)
{
    if (sceneManager)
        CurrentViewportAccess::Set(*sceneManager, record ? record->viewport : nullptr);
}

bool BaseApplication::renderFrame(bool firstWindowOfFrame)
{
    if (!currentWindow)
        return false;
    if (!sceneLoaded)
        return loadingCamera ? renderLoadingScreen(firstWindowOfFrame) : false;

    Ogre::Root& root = Ogre::Root::getSingleton();
    CGlobalTimer* clock = CGlobalTimer::getSingletonPtr();
    if (firstWindowOfFrame)
    {
        advanceTime();
        if (soundManager && soundRamp < 0.9999999f)
        {
            soundRamp = std::min(1.0f, std::max(0.0f, soundRamp + clock->delta * kSoundRampPerSecond));
            BASS_SetConfig(BASS_CONFIG_GVOL_SAMPLE, static_cast<uint32_t>(soundRamp * 10000.0f));
        }
    }

    Ogre::FrameEvent event;
    event.timeSinceLastEvent = event.timeSinceLastFrame = (clock ? clock->delta : 0.0f) * appClock.speed;
    // OGRE's controllers (texture scrolls, turns and animations) take their
    // frame time from these events, not from OGRE's own timer: they stand
    // while the scene's clock stands and follow a fixed step.
    if (firstWindowOfFrame && !root._fireFrameStarted(event))
        return false;

    preFrameUpdate(firstWindowOfFrame, event);
    frameUpdate(firstWindowOfFrame, event);
    postFrameUpdate(firstWindowOfFrame, event);

    if (!windowsChanged)
    {
        preUpdateRenderTextures();
        updateRenderTextures();
        postUpdateRenderTextures();
    }

    OffscreenRenderer* offscreen = OffscreenRenderer::getSingletonPtr();
    if (offscreen && screenQuad && offscreen->Render(currentWindow))
    {
        Ogre::Pass* pass = screenQuad->getMaterial()->getTechnique(0)->getPass(0);
        pass->getTextureUnitState(0)->setTexture(offscreen->GetResultTexture(currentWindow));
        pass->setDepthCheckEnabled(false);
        pass->setDepthWriteEnabled(false);
    }

    currentWindow->renderWindow->update(false);
    if (firstWindowOfFrame)
        root._fireFrameRenderingQueued(event);
    try
    {
        currentWindow->renderWindow->swapBuffers();
    }
    catch (const Ogre::RenderingAPIException&)
    {
    }
    windowsChanged = false;
    return firstWindowOfFrame ? root._fireFrameEnded(event) : true;
}

bool BaseApplication::selectWindow(unsigned long nativeWindow)
{
    auto it = std::find_if(windows.begin(), windows.end(),
                           [nativeWindow](const WindowRecord* record) { return record->nativeWindow == nativeWindow; });
    if (it == windows.end())
    {
        currentWindow = nullptr;
        return false;
    }
    currentWindow = *it;

    Ogre::Viewport* firstViewport =
        currentWindow->renderWindow && currentWindow->renderWindow->getNumViewports() > 0
            ? currentWindow->renderWindow->getViewport(0)
            : nullptr;
    Ogre::Camera* chosen;
    Ogre::Viewport* viewport;
    if (!sceneLoaded && loadingCamera)
    {
        chosen = loadingCamera;
        viewport = firstViewport;
    }
    else
    {
        chosen = camera;
        viewport = camera == loadingCamera ? firstViewport : currentWindow->viewport;
    }
    if (!sceneLoaded && viewport && viewport->getCamera() != chosen)
        viewport->setCamera(chosen);
    if (chosen && viewport)
    {
        chosen->_notifyViewport(viewport);
        chosen->setAspectRatio(static_cast<float>(currentWindow->width) / static_cast<float>(currentWindow->height));
    }
    RecordCurrentViewport(currentWindow);
    return true;
}

void BaseApplication::advanceTime()
{
    CGlobalTimer* clock = CGlobalTimer::getSingletonPtr();
    clock->Update();
    if (clock->delta < 0.0f || clock->delta > 1.0f)
    {
        // A jump (suspend, debugger, clock change): no animation sees it.
        clock->SetTime(clock->total - clock->delta);
        updateLocalTime();
    }
    else
    {
        localTime = LocalTimeOf(std::chrono::system_clock::to_time_t(WallClockNow()));
    }
}

float BaseApplication::ElapsedTimeNow() const
{
    const CGlobalTimer* clock = CGlobalTimer::getSingletonPtr();
    if (clock && clock->fixedStep > 0.0f)
        return static_cast<float>(clock->total);
    return timer ? static_cast<float>(timer->getMilliseconds()) * 0.001f : 0.0f;
}

WallClockSeams::TimePoint BaseApplication::WallClockNow() const
{
    return WallClockSeams::Now(wallClock);
}

void BaseApplication::updateLocalTime()
{
    const std::time_t seconds = std::chrono::system_clock::to_time_t(WallClockNow());
    localTime = LocalTimeOf(seconds - 1);
    previousLocalTime = LocalTimeOf(seconds - 2);
    if (!(now >= timeMark))
        timeMark = now - 10.0f;
}

void BaseApplication::preFrameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event)
{
    RunCallbacks(preFrameCallbacks, this);
    if (!firstWindowOfFrame)
        return;

    if (timerEventId != 0)
    {
        const float interval = timerEventFirst ? timerEventFirstDelay : timerEventRepeat;
        timerEventClock.Advance();
        if (timerEventClock.elapsed > interval)
        {
            timerEventFirst = false;
            timerEventClock.Restart();
            onTimerEvent(timerEventId, event);
        }
    }

    now = ElapsedTimeNow();
    lastFrameTime = event.timeSinceLastFrame;

    if (text)
    {
        text->Clear();
        if (showFPS)
            AddFrameCounter();
    }

    if (fader)
    {
        fader->Update();
        if (!fader->IsAnimating())
        {
            if (transitionBrightness >= kOverlayThreshold)
            {
                fader->overlay->setVisible(false);
            }
            else
            {
                fader->overlay->setVisible(true);
                fader->SetAlpha(1.0f - transitionBrightness);
            }
        }
    }
}

void BaseApplication::AddFrameCounter()
{
    const float fps = currentWindow && currentWindow->renderWindow ? currentWindow->renderWindow->getStatistics().lastFPS : 0.0f;
    const std::string counter = FormatString("%i FPS", static_cast<int>(std::floor(fps)));
    text->AddText(20.0f, 20.0f, std::wstring(counter.begin(), counter.end()), kFrameCounterColour, 0.4f, false);
}

void BaseApplication::postFrameUpdate(bool firstWindowOfFrame, const Ogre::FrameEvent& event)
{
    RunCallbacks(postFrameCallbacks, this);
    if (!firstWindowOfFrame)
        return;
    for (auto& entry : animations)
    {
        Ogre::AnimationState* state = entry.second.state;
        state->addTime(state->getLength() * event.timeSinceLastFrame / entry.second.duration);
    }
    for (auto& entry : nodeModifiers)
        entry.second->Modify(entry.first);
    if (text)
        text->Update();
    previousLocalTime = localTime;
}

void BaseApplication::updateRenderTextures()
{
    // Drawing a texture may let go of another (a listener that puts a new
    // picture on a material frees the old one): the targets are looked up by
    // name one by one, so that one gone since is passed over. The names keep
    // their room from frame to frame.
    Ogre::RenderSystem* renderSystem = Ogre::Root::getSingleton().getRenderSystem();
    size_t count = 0;
    for (auto targets = renderSystem->getRenderTargetIterator(); targets.hasMoreElements(); targets.moveNext())
    {
        if (count == m_RenderTargetNames.size())
            m_RenderTargetNames.emplace_back();
        m_RenderTargetNames[count++].assign(targets.peekNextKey());
    }
    for (size_t i = 0; i < count; ++i)
    {
        Ogre::RenderTarget* target = renderSystem->getRenderTarget(m_RenderTargetNames[i]);
        if (target && target->isAutoUpdated() && dynamic_cast<Ogre::RenderTexture*>(target))
            target->update(true);
    }
}

bool BaseApplication::renderLoadingScreen(bool firstWindowOfFrame)
{
    if (frameRendered)
        return false;
    if (firstWindowOfFrame)
        advanceTime();

    Ogre::RenderSystem* renderSystem = Ogre::Root::getSingleton().getRenderSystem();
    if (loadingScreenPtr)
    {
        const float scale = std::min(currentWindow->height * (1.0f / 2160.0f), currentWindow->width * (1.0f / 3840.0f));
        loadingScreenPtr->SetContentScale(scale);
    }
    try
    {
        // The render system clears through a viewport of the window.
        if (currentWindow->renderWindow->getNumViewports() > 0)
        {
            renderSystem->_setViewport(currentWindow->renderWindow->getViewport(0));
            renderSystem->clearFrameBuffer(Ogre::FBT_COLOUR | Ogre::FBT_DEPTH, Ogre::ColourValue::Black, 1.0f, 0);
        }
        currentWindow->renderWindow->update(false);
        currentWindow->renderWindow->swapBuffers();
    }
    catch (const Ogre::RenderingAPIException&)
    {
        return false;
    }
    return true;
}

void BaseApplication::fadeIn(bool immediately)
{
    StartFade(true, immediately);
}

void BaseApplication::fadeOut(bool immediately)
{
    StartFade(false, immediately);
}

void BaseApplication::StartFade(bool target, bool immediately)
{
    fadeTarget = target;
    fading = true;
    if (immediately)
        stopFading();
    else if (fader)
        fader->Start();
}

void BaseApplication::stopFading()
{
    fading = false;
}

void BaseApplication::onKeyDown(int key)
{
    if (CGlobalTimer* clock = CGlobalTimer::getSingletonPtr())
        clock->Update();
}

bool BaseApplication::ToWindowFractions(float& x, float& y, float& dx, float& dy) const
{
    if (!currentWindow)
        return false;
    const float w = static_cast<float>(currentWindow->width);
    const float h = static_cast<float>(currentWindow->height);
    x /= w;
    y /= h;
    dx /= w;
    dy /= h;
    return true;
}

void BaseApplication::onMouseDragLeft(float x, float y, float dx, float dy, int i)
{
    if (ToWindowFractions(x, y, dx, dy))
        onMouseDragLeftRelative(x, y, dx, dy, i);
}

void BaseApplication::onMouseDragRight(float x, float y, float dx, float dy, int i)
{
    if (ToWindowFractions(x, y, dx, dy))
        onMouseDragRightRelative(x, y, dx, dy, i);
}

void BaseApplication::enableMusic(bool on)
{
    musicEnabled = on;
    if (!music)
        return;
    if (!on)
        music->Pause();
    else if (!music->IsPlaying())
        music->Play(false);
}

void BaseApplication::setMusicVolume(float volume)
{
    if (music)
        music->SetVolume(volume);
}

void BaseApplication::enableSounds(bool on)
{
    soundsEnabled = on;
    for (OgreBASS::CSound* sound : sounds)
    {
        if (!on)
            sound->Pause();
        else if (!sound->IsPlaying())
            sound->Play(false);
    }
}

void BaseApplication::setSoundsVolume(float volume)
{
    for (OgreBASS::CSound* sound : sounds)
        sound->SetVolume(volume);
    for (CRandomSoundGroup* group : getSoundGroups())
    {
        if (!group)
            continue;
        for (OgreBASS::CSound* sample : group->m_sounds.m_Items)
            sample->SetVolume(volume);
    }
}

void BaseApplication::pauseSound()
{
    if (!soundManager)
        return;
    BASS_Pause();
    soundManager->m_playing = false;
}

void BaseApplication::resumeSound()
{
    if (!soundManager)
        return;
    BASS_Start();
    soundManager->m_playing = true;
}

bool BaseApplication::isSoundPlaying()
{
    return soundManager && soundManager->m_playing;
}

void BaseApplication::updateSoundGroups()
{
    if (!soundsEnabled || !soundManager)
        return;
    for (CRandomSoundGroup* group : getSoundGroups())
    {
        if (group)
            group->Update();
    }
}
