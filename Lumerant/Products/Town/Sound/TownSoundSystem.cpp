#include "Town/Sound/TownSoundSystem.h"

#include <OgreBASSSound.h>
#include <Rand15.h>
#include <RandomGenerators.h>

#include <OgreCamera.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Town3D
{
namespace
{
// The range within which a source plays: its first sound's greatest distance.
float RangeOf(const PositionalSource& source)
{
    return source.sounds.front()->Get3DMaxDistance();
}
}

TownSoundSystem::TownSoundSystem(TuningControl* tuning)
    : CTuningControlListener(tuning)
{
    // Reading creates a missing parameter with its default before the link.
    GetParameter("Sounds.MusicFadeoutDistance", 10.0f);
    GetParameter("Sounds.MusicCrossfadeLength", 5.0f);
    GetParameter("Sounds.MusicFadeDuration", 2.0f);
    GetParameter("Sounds.MusicMaxVolume", 100.0f);
    GetParameter("Sounds.3DSoundMaxVolume", 100.0f);
    AddParameterLink("Sounds.MusicFadeoutDistance", "Sounds.MusicCrossfadeLength", [this](float distance, float length) {
        m_fadeoutDistance = std::max(distance, 0.01f);
        m_crossfadeLength = std::max(length, 0.0f);
    });
    AddParameterLink("Sounds.MusicFadeDuration", [this](float seconds) { m_fadeDuration = seconds; });
    AddParameterLink("Sounds.MusicMaxVolume", "Sounds.3DSoundMaxVolume", [this](float music, float positional) {
        m_musicMaxVolume = music * 0.01f;
        m_positionalMaxVolume = positional * 0.01f;
    });
}

TownSoundSystem::~TownSoundSystem() = default;

void TownSoundSystem::Add3DMusic(Ogre::SceneNode* node, OgreBASS::CSound* sound)
{
    if (!node || !sound)
        return;
    const std::string prefix = "Sounds." + node->getName() + ".";
    AddParameterLink(prefix + "MinDist", prefix + "MaxDist", prefix + "Enable",
                     [sound](float minDistance, float maxDistance, float enable) {
                         sound->Set3DRange(minDistance, maxDistance * enable);
                     });
    sound->SetNode(node);
    sound->SetPosition(RandomFloat(0.0f, 1.0f) * sound->GetLength());
    m_sources[node].sounds.push_back(sound);
}

void TownSoundSystem::PauseSources()
{
    for (auto& [node, source] : m_sources)
    {
        for (OgreBASS::CSound* sound : source.sounds)
            sound->Pause();
        source.playing = false;
    }
}

void TownSoundSystem::EnableMusic(bool on)
{
    if (on)
    {
        if (!m_musicEnabled && !m_musicPlaying && !m_tracks.empty())
        {
            m_currentTrack = static_cast<std::size_t>(Rand15()) % m_tracks.size();
            m_tracks[m_currentTrack]->SetPosition(0.0f);
            m_tracks[m_currentTrack]->Play(false);
            m_musicPlaying = true;
        }
    }
    else
    {
        for (OgreBASS::CSound* track : m_tracks)
            track->Pause();
        m_musicPlaying = false;
        PauseSources();
    }
    m_musicEnabled = on;
}

void TownSoundSystem::SetVolume(float volume)
{
    for (OgreBASS::CSound* track : m_tracks)
        track->SetVolume(volume);
    for (auto& [node, source] : m_sources)
        for (OgreBASS::CSound* sound : source.sounds)
            sound->SetVolume(volume);
}

float TownSoundSystem::ShotFade(float t, float shotLength, float fadeDuration, float previous)
{
    float fade = previous;
    if (t <= fadeDuration)
        fade = t / fadeDuration;
    else if (t >= shotLength - fadeDuration)
        fade = (shotLength - t) / fadeDuration;
    return std::sin(std::clamp(fade, 0.0f, 1.0f) * 1.57079632679f);
}

void TownSoundSystem::Update(Ogre::Camera* camera, bool inSoundCamera)
{
    if (m_musicPlaying && !m_tracks.empty() && !m_tracks[m_currentTrack]->IsPlaying())
    {
        m_currentTrack = (m_currentTrack + 1) % m_tracks.size();
        m_tracks[m_currentTrack]->Play(true);
    }
    float positional = 0.0f;
    float music = 1.0f;
    if (inSoundCamera && camera)
    {
        const Ogre::Vector3 listener = camera->getDerivedPosition();
        float near = 0.0f;
        for (auto& [node, source] : m_sources)
        {
            const float range = RangeOf(source);
            const float distance = listener.distance(node->_getDerivedPosition());
            if (!source.playing && distance <= range)
            {
                source.current = static_cast<std::size_t>(Rand15()) % source.sounds.size();
                OgreBASS::CSound* sound = source.sounds[source.current];
                sound->SetPosition(RandomFloat(0.0f, 1.0f) * sound->GetLength());
                sound->Play(false);
                source.playing = true;
            }
            if (!source.playing)
                continue;
            if (!source.sounds[source.current]->IsPlaying())
            {
                source.current = (source.current + 1) % source.sounds.size();
                source.sounds[source.current]->Play(true);
            }
            const float f = std::clamp((range - distance) / (m_crossfadeLength + std::numeric_limits<float>::epsilon()),
                                       0.0f, 1.0f);
            near = std::max(near, f);
        }
        positional = m_cameraFade;
        music = 1.0f - near * m_cameraFade;
    }
    else
    {
        PauseSources();
    }
    for (OgreBASS::CSound* track : m_tracks)
        track->SetMasterVolume(music * m_musicMaxVolume);
    for (auto& [node, source] : m_sources)
        for (OgreBASS::CSound* sound : source.sounds)
            sound->SetMasterVolume(positional * m_positionalMaxVolume);
}
}
