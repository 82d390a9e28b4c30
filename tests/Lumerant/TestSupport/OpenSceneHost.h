#pragma once

#include <SoundVolumeController.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A scene host with its set-up steps open to the test, which can start it as
// a run leaves it without loading its scene.
template <typename Host>
class OpenSceneHost : public Host
{
public:
    using Host::CreateApplication;
    using Host::FillRenderWindowParams;
    using Host::Host;
    using Host::InitSoundVolumeController;
    using Host::ObserveSettings;

    SoundVolumeController& Volumes() { return this->m_SoundVolume; }

    // The names of the host's sound channels, in the order added.
    std::vector<std::string> Channels() const
    {
        std::vector<std::string> names;
        for (const SoundVolumeController::Channel& channel : this->m_SoundVolume.m_channels)
            names.push_back(channel.name);
        return names;
    }

    // Created, its channels set and following its settings, as a run leaves
    // it (the scene not loaded).
    void Start()
    {
        ASSERT_TRUE(CreateApplication());
        InitSoundVolumeController();
        ObserveSettings();
    }
};
