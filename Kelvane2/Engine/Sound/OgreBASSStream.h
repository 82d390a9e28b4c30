#pragma once

#include "OgreBASSChannelSound.h"

#include <OgreDataStream.h>

namespace OgreBASS
{
// A sound decoded from its file while it plays; a resource-backed stream
// keeps its engine data stream open and the library reads it on demand.
class CBASSStream : public CBASSChannelSound
{
public:
    explicit CBASSStream(const std::string& name);
    ~CBASSStream() override;

    bool CreateFromFile(const std::string& path, bool loop) override;
    bool CreateFromResource(const std::string& resourceName, bool loop) override;
    bool RestoreState() override;
    void SetFrequency(float hz) override;
    void Set3DPosition(const Ogre::Vector3& position) override;
    void Set3DPositionAndRange(const Ogre::Vector3& position, float minDistance, float maxDistance) override;
    void Set3DRange(float minDistance, float maxDistance) override;
    void SetNode(Ogre::SceneNode* node) override;
    Ogre::SceneNode* GetNode() override;
    void Update(const Ogre::Vector3& listenerPosition) override;

protected:
    uint32_t Channel() const override;
    void FadeEnded() override;

private:
    bool AdoptStream(HSTREAM handle, const std::string& source, bool loop);

    std::atomic<uint32_t> m_handle{0};
    Ogre::DataStreamPtr m_dataStream;
};
}
