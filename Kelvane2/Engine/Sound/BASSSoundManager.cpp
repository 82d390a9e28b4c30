#include "BASSSoundManager.h"

#include "BASSLibrary.h"
#include "OgreBASSSample.h"
#include "OgreBASSStream.h"
#include "SoundLog.h"

namespace
{
const uint32_t kLibraryMajorVersion = 0x0204;
const char* const kBannerBorder = "*****************************************";
const char* const kModuleVersion = "OgreBASS v1.00";

void LogDevices()
{
    const uint32_t active = BASS_GetDevice();
    BASS_DEVICEINFO info = {};
    for (uint32_t device = 0; BASS_GetDeviceInfo(device, &info); ++device)
    {
        if (!(info.flags & BASS_DEVICE_ENABLED))
            continue;
        const std::string description =
            std::string(info.name ? info.name : "") + " Driver: " + (info.driver ? info.driver : "");
        LogSoundMessage((device == active ? "*** --- Active device: " : "*** --- Device: ") + description);
    }
}

BASS_3DVECTOR ToBass(const Ogre::Vector3& v)
{
    return BASS_3DVECTOR{v.x, v.y, v.z};
}
}

void CBASSSoundManager::PlaceListener(const Ogre::Vector3& position, const Ogre::Vector3& front,
                                      const Ogre::Vector3& top)
{
    m_listenerPosition = position;
    const BASS_3DVECTOR where = ToBass(position);
    BASS_Set3DPosition(&where, nullptr, nullptr, nullptr);
    BASS_Apply3D();
    const BASS_3DVECTOR towards = ToBass(front);
    const BASS_3DVECTOR up = ToBass(top);
    BASS_Set3DPosition(nullptr, nullptr, &towards, &up);
    BASS_Apply3D();
}

CBASSSoundManager::CBASSSoundManager() = default;

CBASSSoundManager::~CBASSSoundManager()
{
    if (!m_enabled)
        return;
    for (auto& entry : m_sounds)
        entry.second.reset();
    m_sounds.clear();
    BASS_Free();
}

bool CBASSSoundManager::Init()
{
    LogSoundMessage(kBannerBorder);
    LogSoundMessage("*** ---   Initialising OgreBASS   --- ***");
    LogSoundMessage(std::string("*** ---       ") + kModuleVersion + "      --- ***");
    LogSoundMessage(kBannerBorder);
    if (!LoadBASSLibrary())
        return false;
    if ((BASS_GetVersion() >> 16) != kLibraryMajorVersion)
    {
        LogSoundMessage("*** --- Incorrect BASS version");
        return false;
    }
    if (!StartBASSOutput())
    {
        LogSoundMessage("*** --- BASS initialization failed, Error: " + GetBASSErrorName());
        return false;
    }
    BASS_SetConfig(BASS_CONFIG_GVOL_SAMPLE, 0);
    BASS_Set3DFactors(1.0f, 1.0f, 1.0f);
    BASS_Apply3D();
    LogDevices();
    m_enabled = true;
    LogSoundMessage("*** --- BASS successfully initialized");
    return true;
}

bool CBASSSoundManager::CreateSound(const std::string& name, const std::string& resourceName, bool loop, bool stream,
                                    bool is3D)
{
    if (!m_enabled || m_sounds.count(name))
        return false;
    std::unique_ptr<OgreBASS::CSound> sound;
    if (stream)
        sound = std::make_unique<OgreBASS::CBASSStream>(name);
    else
        sound = std::make_unique<OgreBASS::CBASSSample>(name, is3D);
    if (!sound->CreateFromResource(resourceName, loop))
        return false;
    LogSoundMessage("*** --- Loaded sound: " + resourceName);
    m_sounds[name] = std::move(sound);
    return true;
}

bool CBASSSoundManager::HasSound(const std::string& name) const
{
    return m_enabled && m_sounds.count(name) != 0;
}

OgreBASS::CSound* CBASSSoundManager::GetSound(const std::string& name) const
{
    if (!m_enabled)
        return nullptr;
    auto found = m_sounds.find(name);
    return found == m_sounds.end() ? nullptr : found->second.get();
}

void CBASSSoundManager::Update()
{
    for (auto& entry : m_sounds)
        entry.second->Update(m_listenerPosition);
}
