// The town's sound: engines that follow their cars, horns when a guard
// warns, the clock tower's chimes by the wall clock, and the music.
#include "Town/Scene/TownBase.h"

#include "Town/Sound/TownSoundSystem.h"
#include "Town/Traffic/Car.h"

#include <Common/Camera/CCameraControl.h>

#include <BASSSoundManager.h>
#include <OgreBASSSound.h>
#include <RandomGenerators.h>
#include <util.h>

#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>

#include <algorithm>
#include <chrono>

namespace Town3D
{
namespace
{
constexpr std::int64_t kTicksPerSecond = 10000000;

const char* const kChimes[] = {"Hour", "Bell", "FirstQuarter", "SecondQuarter", "ThirdQuarter"};

std::tm LocalTimeOf(std::time_t seconds)
{
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}
}

std::time_t TownBase::WallSeconds() const
{
    return std::chrono::system_clock::to_time_t(WallClockNow());
}

std::int64_t TownBase::WallTicks() const
{
    return std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>>(
               WallClockNow().time_since_epoch())
        .count();
}

void TownBase::InitSounds()
{
    if (!initSoundManager())
        return;
    InitCarSounds();
    InitClockTowerSounds();
    if (Ogre::ResourceGroupManager::getSingleton().resourceExistsInAnyGroup("3DSoundCameras.txt"))
        m_soundCameraPatterns = LoadStringsFromFile("3DSoundCameras.txt");
    m_townSound = std::make_unique<TownSoundSystem>(&tuning);
    for (const std::string& file : m_musicFiles)
    {
        if (OgreBASS::CSound* track = LoadSound(file, file, m_musicFiles.size() == 1, false))
            m_townSound->m_tracks.push_back(track);
    }
    for (const auto& [nodeName, files] : m_positionalMusic)
    {
        if (!sceneManager->hasSceneNode(nodeName))
            continue;
        for (const std::string& file : files)
            m_townSound->Add3DMusic(sceneManager->getSceneNode(nodeName), LoadSound(file, file, false, true));
    }
}

void TownBase::InitCarSounds()
{
    GetParameter("Sounds.CarEngine.MinDist", 1.0f);
    GetParameter("Sounds.CarEngine.MaxDist", 1000.0f);
    const float hornMin = GetParameter("Sounds.CarBeep.MinDist", 0.0f);
    const float hornMax = GetParameter("Sounds.CarBeep.Enable", 0.0f) * GetParameter("Sounds.CarBeep.MaxDist", 0.0f);
    for (int i = 1; i <= 4; ++i)
    {
        const std::string name = "beep" + std::to_string(++m_soundCounter);
        OgreBASS::CSound* horn = LoadSound(name, FormatString("carbeep0%i_mono.ogg", i), false, true);
        if (!horn)
            continue;
        horn->Set3DRange(hornMin, hornMax);
        m_hornSounds.Add(horn);
    }

    CRandomSelector<std::string> engineFiles;
    for (int i = 1; i <= 7; ++i)
        engineFiles.Add(FormatString("carengine0%i_mono.ogg", i));
    const float minDistance = GetParameter("Sounds.CarEngine.MinDist", 0.0f);
    const float maxDistance =
        GetParameter("Sounds.CarEngine.MaxDist", 0.0f) * GetParameter("Sounds.CarEngine.Enable", 0.0f);
    const float frequencyMin = GetParameter("Sounds.CarEngine.FreqMin", 0.0f);
    const float frequencyRange = GetParameter("Sounds.CarEngine.FreqRange", 0.0f);
    const float frequencyFactor = GetParameter("Sounds.CarEngine.FreqRandFactor", 0.0f);
    const std::int64_t now = WallTicks();
    for (std::size_t k = 0; k < m_carSystem.m_cars.size(); ++k)
    {
        Car& car = *m_carSystem.m_cars[k];
        const std::string& file = engineFiles.Next();
        const std::string name = "engineSound" + std::to_string(++m_soundCounter);
        if (OgreBASS::CSound* engine = LoadSound(name, file, true, true))
        {
            engine->Set3DRange(minDistance, maxDistance);
            car.m_engineSound = engine;
            engine->SetNode(car.m_rootNode);
            engine->SetVolume(0.0f);
            engine->Play(true);
            car.m_engineFrequencyBase =
                frequencyMin + RandomFloat(0.0f, 1.0f) * (frequencyMin * frequencyFactor - frequencyMin);
            car.m_engineFrequencyRange = frequencyRange;
        }
        m_lastHornTime[k] = now;
        car.m_hornCallback = [this, k] { SoundCarHorn(k); };
    }
}

void TownBase::SoundCarHorn(std::size_t carIndex)
{
    const double minimum = GetParameter("Sounds.CarBeep.MinBeepDuration", 1.0f);
    const std::int64_t now = WallTicks();
    if (static_cast<double>(now - m_lastHornTime[carIndex]) <= minimum * kTicksPerSecond)
        return;
    if (RandomFloat(0.0f, 1.0f) >= GetParameter("Sounds.CarBeep.Probability", 1.0f))
        return;
    const int index = m_hornSounds.NextIndex();
    if (index < 0)
        return;
    OgreBASS::CSound* horn = m_hornSounds.m_Items[index];
    if (horn->IsPlaying())
        return;
    horn->SetNode(m_carSystem.m_cars[carIndex]->m_rootNode);
    if (soundsEnabled)
        horn->Play(false);
    m_lastHornTime[carIndex] = now;
}

void TownBase::InitClockTowerSounds()
{
    const std::pair<const char*, const char*> chimes[] = {{"first_quarter.ogg", "FirstQuarter"},
                                                          {"second_quarter_f.ogg", "SecondQuarter"},
                                                          {"third_quarter_f.ogg", "ThirdQuarter"},
                                                          {"hour_f.ogg", "Hour"},
                                                          {"timebell_v2_f.ogg", "Bell"}};
    for (const auto& [file, key] : chimes)
    {
        if (OgreBASS::CSound* chime = LoadSound(file, file, false, true))
            m_clockSounds[key] = chime;
    }
    OgreBASS::CSound* gears = LoadSound("clocktowergears_mono.ogg", "clocktowergears_mono.ogg", true, true);
    const float minDistance = GetParameter("Sounds.ClockTower.MinDist", 0.0f);
    const float maxDistance =
        GetParameter("Sounds.ClockTower.Enable", 0.0f) * GetParameter("Sounds.ClockTower.MaxDist", 0.0f);
    for (const auto& [key, chime] : m_clockSounds)
        chime->Set3DRange(minDistance, maxDistance);
    if (gears)
    {
        gears->Set3DRange(GetParameter("Sounds.ClockTower.GearsMinDist", 0.0f),
                          GetParameter("Sounds.ClockTower.GearsEnable", 0.0f) *
                              GetParameter("Sounds.ClockTower.GearsMaxDist", 0.0f));
        sounds.push_back(gears);
    }
    if (sceneManager->hasSceneNode("Dummy_sound_clock_01"))
    {
        Ogre::SceneNode* tower = sceneManager->getSceneNode("Dummy_sound_clock_01");
        for (const auto& [key, chime] : m_clockSounds)
            chime->SetNode(tower);
        if (gears)
            gears->SetNode(tower);
    }
}

void TownBase::UpdateClockTower()
{
    const std::time_t now = WallSeconds();
    if (m_clockLastTime == 0)
        m_clockLastTime = now - 1;
    const std::tm current = LocalTimeOf(now);
    const std::tm last = LocalTimeOf(m_clockLastTime);
    const auto play = [this](const char* key) {
        auto found = m_clockSounds.find(key);
        if (found != m_clockSounds.end())
            found->second->Play(false);
    };
    if (current.tm_hour != last.tm_hour)
    {
        m_clockHourPending = true;
        m_clockStrikeCount = 0;
        m_clockStrikes = current.tm_hour % 12 == 0 ? 12 : current.tm_hour % 12;
    }
    const std::pair<int, const char*> quarters[] = {{15, "FirstQuarter"}, {30, "SecondQuarter"}, {45, "ThirdQuarter"}};
    for (const auto& [minute, key] : quarters)
    {
        if (last.tm_min < minute && current.tm_min == minute)
            play(key);
    }
    bool chiming = false;
    for (const char* key : kChimes)
    {
        auto found = m_clockSounds.find(key);
        chiming = chiming || (found != m_clockSounds.end() && found->second->IsPlaying());
    }
    if (m_clockHourPending && !chiming)
    {
        if (m_clockStrikeCount == 0)
        {
            play("Hour");
            m_clockStrikeCount = 1;
        }
        else if (m_clockStrikeCount > m_clockStrikes)
        {
            m_clockHourPending = false;
        }
        else
        {
            play("Bell");
            ++m_clockStrikeCount;
        }
    }
    m_clockLastTime = now;
}

void TownBase::updateSoundGroups()
{
    LMBaseApplication::updateSoundGroups();
    if (!soundManager)
        return;
    if (soundsEnabled)
        UpdateClockTower();
    if (m_townSound)
    {
        bool inSoundCamera = false;
        for (const std::string& pattern : m_soundCameraPatterns)
        {
            if (CameraNameMatches(pattern))
            {
                inSoundCamera = true;
                break;
            }
        }
        if (m_CameraControl)
            m_townSound->m_cameraFade =
                TownSoundSystem::ShotFade(m_CameraControl->GetCameraTime(), m_CameraControl->GetCurrentCycleTime(),
                                          m_townSound->m_fadeDuration, m_townSound->m_cameraFade);
        m_townSound->Update(m_CurrentCamera, inSoundCamera);
    }
    soundManager->Update();
}

void TownBase::enableMusic(bool on)
{
    musicEnabled = on;
    if (music)
    {
        if (on && !music->IsPlaying())
            music->Play(false);
        else if (!on)
            music->Pause();
    }
    if (m_townSound)
        m_townSound->EnableMusic(on);
}

void TownBase::setMusicVolume(float volume)
{
    if (music)
        music->SetVolume(volume);
    if (m_townSound)
        m_townSound->SetVolume(volume);
}

void TownBase::setSoundsVolume(float volume)
{
    BaseApplication::setSoundsVolume(volume);
    for (const std::shared_ptr<Car>& car : m_carSystem.m_cars)
    {
        if (car->m_engineSound)
            car->m_engineSound->SetVolume(volume);
    }
    for (const auto& [key, chime] : m_clockSounds)
        chime->SetVolume(volume);
}
}
