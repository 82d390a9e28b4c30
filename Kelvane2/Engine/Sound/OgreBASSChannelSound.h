#pragma once

#include "BASSLibrary.h"
#include "OgreBASSSound.h"

#include <atomic>
#include <cstdint>

namespace OgreBASS
{
// What streams and samples share: the operations that act on the one library
// channel a sound plays on. The end of a fade runs on the library's thread,
// hence the atomic fields it touches.
class CBASSChannelSound : public CSound
{
public:
    void SaveState() override;
    bool PlayLoops(int count) override;
    bool Play(bool restart) override;
    void Pause() override;
    bool IsPlaying() override;
    float GetVolume() override;
    bool SetVolume(float volume) override;
    void SetMasterVolume(float masterVolume) override;
    float GetMasterVolume() override;
    bool SetPosition(float seconds) override;
    float GetPosition() override;
    float GetLength() override;
    void FadeOutAndPause() override;
    const std::string& GetName() override;

protected:
    explicit CBASSChannelSound(const std::string& name);

    // The handle the operations act on (stream, or the sample's channel); 0 when none.
    virtual uint32_t Channel() const = 0;
    // The attenuation multiplied into the volume besides the master volume.
    virtual float VolumeFactor() const;
    // Runs on the library's thread when a fade-out has reached silence.
    virtual void FadeEnded() = 0;

    // The end of creation: keeps the loop flag, sets it on the channel and takes the channel's volume.
    void AdoptChannel(bool loop);
    // Restarts a sound that has stopped while loops are left.
    void ContinueLoops();

    std::string m_name;
    bool m_loop = false;
    std::atomic<float> m_volume{0.0f};
    std::atomic<float> m_masterVolume{1.0f};
    std::atomic<bool> m_wasPlaying{false};
    uint64_t m_savedPosition = 0;
    int m_loopsLeft = 0;

private:
    static void FadeEndProc(HSYNC sync, uint32_t channel, uint32_t data, void* user);
};
}
