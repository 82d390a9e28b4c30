#pragma once

#include "OgreBASSSound.h"

#include <OgreVector.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>

// The sounds of one scene application under their names. Initialises the
// audio library (Init), updates every sound each frame and frees the library
// when it goes.
class CBASSSoundManager
{
public:
    CBASSSoundManager();
    ~CBASSSoundManager();
    CBASSSoundManager(const CBASSSoundManager&) = delete;
    CBASSSoundManager& operator=(const CBASSSoundManager&) = delete;

    // Loads and starts the audio library; the global sample volume starts silent.
    bool Init();
    // Loads a resource as a stream or as a (3D) sample under a free name.
    // Throws the engine exception "item not found" when the resource cannot be opened.
    bool CreateSound(const std::string& name, const std::string& resourceName, bool loop, bool stream, bool is3D);
    bool HasSound(const std::string& name) const;
    // The sound of that name (owned by the manager), or null.
    OgreBASS::CSound* GetSound(const std::string& name) const;
    // Places the listener (m_listenerPosition and the library's) at the
    // position, then turns it: the library's front and top vectors.
    void PlaceListener(const Ogre::Vector3& position, const Ogre::Vector3& front, const Ogre::Vector3& top);
    // Once per frame, after m_listenerPosition and the library's listener are placed.
    void Update();

    // Scene code skips sound work while this is false.
    std::atomic<bool> m_enabled{false};
    // Cleared and set by the application base as it pauses and resumes the output.
    std::atomic<bool> m_playing{true};
    std::map<std::string, std::unique_ptr<OgreBASS::CSound>> m_sounds;
    Ogre::Vector3 m_listenerPosition = Ogre::Vector3::ZERO;
};
