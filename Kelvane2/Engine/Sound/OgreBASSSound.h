#pragma once

#include <OgreVector.h>

#include <string>

namespace Ogre
{
class SceneNode;
}

namespace OgreBASS
{
// A sound of the scene. Operations on a sound whose loading failed do nothing
// or return false. Positions are seconds, volumes 0 to 1, 3D positions and
// ranges world units.
class CSound
{
public:
    virtual ~CSound();

    virtual bool CreateFromFile(const std::string& path, bool loop) = 0;
    // Throws the engine exception "item not found" when the resource cannot be opened.
    virtual bool CreateFromResource(const std::string& resourceName, bool loop) = 0;
    virtual void SaveState() = 0;
    // Brings back a sound whose handle the library lost; false when it could not play again.
    virtual bool RestoreState() = 0;
    // Plays count times in all (0 and 1: once; negative: until paused) while Update is called.
    virtual bool PlayLoops(int count) = 0;
    virtual bool Play(bool restart) = 0;
    virtual void Pause() = 0;
    virtual bool IsPlaying() = 0;
    virtual float GetVolume() = 0;
    virtual bool SetVolume(float volume) = 0;
    virtual void SetMasterVolume(float masterVolume) = 0;
    virtual float GetMasterVolume() = 0;
    virtual bool SetPosition(float seconds) = 0;
    virtual float GetPosition() = 0;
    virtual float GetLength() = 0;
    // Fades to silence over 250 ms and then pauses.
    virtual void FadeOutAndPause() = 0;
    virtual void SetFrequency(float hz) = 0;
    virtual void Set3DPosition(const Ogre::Vector3& position) = 0;
    virtual void Set3DPositionAndRange(const Ogre::Vector3& position, float minDistance, float maxDistance) = 0;
    // Update attenuates linearly from full volume at minDistance to silence at maxDistance.
    virtual void Set3DRange(float minDistance, float maxDistance) = 0;
    virtual float GetMaxDistance();
    // What a 3D sound was last given: its position (also where its node took
    // it) and the range of Set3DRange or Set3DPositionAndRange. Other sounds,
    // and 3D ones before, read the origin and the range 0 to the largest float.
    virtual Ogre::Vector3 Get3DPosition();
    virtual float Get3DMinDistance();
    virtual float Get3DMaxDistance();
    virtual void SetNode(Ogre::SceneNode* node) = 0;
    virtual Ogre::SceneNode* GetNode() = 0;
    // Once per frame: follows the node of a 3D sound and restarts sounds that have loops left.
    virtual void Update(const Ogre::Vector3& listenerPosition) = 0;
    virtual const std::string& GetName() = 0;
};
}
