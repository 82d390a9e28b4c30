#pragma once

#include "OgreBASSChannelSound.h"

#include <limits>

namespace OgreBASS
{
// A sound decoded whole into memory and played on one channel; a 3D sample
// can follow a scene node and is attenuated by its distance to the listener.
class CBASSSample : public CBASSChannelSound
{
public:
    CBASSSample(const std::string& name, bool is3D);
    ~CBASSSample() override;

    bool CreateFromFile(const std::string& path, bool loop) override;
    bool CreateFromResource(const std::string& resourceName, bool loop) override;
    bool RestoreState() override;
    bool Play(bool restart) override;
    void SetFrequency(float hz) override;
    void Set3DPosition(const Ogre::Vector3& position) override;
    void Set3DPositionAndRange(const Ogre::Vector3& position, float minDistance, float maxDistance) override;
    void Set3DRange(float minDistance, float maxDistance) override;
    float GetMaxDistance() override;
    Ogre::Vector3 Get3DPosition() override;
    float Get3DMinDistance() override;
    float Get3DMaxDistance() override;
    void SetNode(Ogre::SceneNode* node) override;
    Ogre::SceneNode* GetNode() override;
    void Update(const Ogre::Vector3& listenerPosition) override;

protected:
    uint32_t Channel() const override;
    float VolumeFactor() const override;
    void FadeEnded() override;

private:
    bool AdoptSample(HSAMPLE sample, const std::string& source, bool loop);
    // Loads the sample again from where it first came from.
    void Reload();
    // Full volume up to the minimum distance, silence from the maximum distance on.
    float AttenuationAt(float distance) const;

    std::string m_resourceName;
    std::string m_filePath;
    HSAMPLE m_sample = 0;
    std::atomic<uint32_t> m_channel{0};
    bool m_is3D;
    Ogre::SceneNode* m_node = nullptr;
    float m_minDistance = 0.0f;
    float m_maxDistance = std::numeric_limits<float>::max();
    // As last given, for the getters (the library keeps its own copy).
    Ogre::Vector3 m_position = Ogre::Vector3::ZERO;
    float m_givenMinDistance = 0.0f;
    float m_givenMaxDistance = std::numeric_limits<float>::max();
    std::atomic<float> m_distanceFactor{1.0f};
};
}
