#include "OgreBASSSample.h"

#include "SoundLog.h"
#include "SoundResource.h"

#include <OgreSceneNode.h>

#include <algorithm>
#include <vector>

namespace OgreBASS
{
namespace
{
// Beyond any scene's size: the library itself does not attenuate, Update does.
const float kNoLibraryAttenuation = 1000000.0f;

BASS_3DVECTOR ToBASSVector(const Ogre::Vector3& v)
{
    return {v.x, v.y, v.z};
}

uint32_t SampleFlags(bool is3D)
{
    return is3D ? BASS_SAMPLE_3D : 0;
}
}

CBASSSample::CBASSSample(const std::string& name, bool is3D) : CBASSChannelSound(name), m_is3D(is3D) {}

CBASSSample::~CBASSSample()
{
    if (m_sample)
        BASS_SampleFree(m_sample);
}

uint32_t CBASSSample::Channel() const
{
    return m_channel;
}

float CBASSSample::VolumeFactor() const
{
    return m_distanceFactor;
}

bool CBASSSample::AdoptSample(HSAMPLE sample, const std::string& source, bool loop)
{
    if (sample && m_is3D)
        BASS_ChannelSet3DAttributes(sample, BASS_3DMODE_NORMAL, 0.0f, 0.0f, 360, 360, -1.0f);
    if (!sample)
    {
        LogSoundMessage("*** --- Error creating sound " + source + " Error: " + GetBASSErrorName());
        return false;
    }
    m_sample = sample;
    m_channel = BASS_SampleGetChannel(sample, 0);
    if (!m_channel)
    {
        LogSoundMessage("*** --- Error getting channel for " + source + " Error: " + GetBASSErrorName());
        return false;
    }
    AdoptChannel(loop);
    return true;
}

bool CBASSSample::CreateFromFile(const std::string& path, bool loop)
{
    m_filePath = path;
    return AdoptSample(BASS_SampleLoad(0, path.c_str(), 0, 0, 1, SampleFlags(m_is3D)), path, loop);
}

bool CBASSSample::CreateFromResource(const std::string& resourceName, bool loop)
{
    m_resourceName = resourceName;
    HSAMPLE sample = 0;
    {
        Ogre::DataStreamPtr stream = OpenSoundResource(resourceName);
        std::vector<char> data(stream->size());
        const size_t read = stream->read(data.data(), data.size());
        sample = BASS_SampleLoad(1, data.data(), 0, static_cast<uint32_t>(read), 1, SampleFlags(m_is3D));
    }
    return AdoptSample(sample, resourceName, loop);
}

void CBASSSample::Reload()
{
    // The reload reads the channel's fresh volume; the sound keeps the one it had.
    const float volume = m_volume;
    if (m_sample)
        BASS_SampleFree(m_sample);
    m_sample = 0;
    m_channel = 0;
    if (!m_resourceName.empty())
        CreateFromResource(m_resourceName, m_loop);
    else if (!m_filePath.empty())
        CreateFromFile(m_filePath, m_loop);
    m_volume = volume;
}

bool CBASSSample::RestoreState()
{
    if (BASS_ChannelIsActive(m_channel) != BASS_ACTIVE_STOPPED)
        return true;
    const int error = BASS_ErrorGetCode();
    if (error != BASS_ERROR_HANDLE && error != BASS_ERROR_BUFLOST)
        return true;
    LogSoundMessage("*** --- Restoring sound: " + m_name);
    m_channel = BASS_SampleGetChannel(m_sample, 0);
    if (!m_channel)
        Reload();
    if (m_loop)
        BASS_ChannelFlags(m_channel, BASS_SAMPLE_LOOP, BASS_SAMPLE_LOOP);
    SetVolume(m_volume);
    if (!m_wasPlaying)
        return true;
    BASS_ChannelSetPosition(m_channel, m_savedPosition, BASS_POS_BYTE);
    return BASS_ChannelPlay(m_channel, 1) != 0;
}

bool CBASSSample::Play(bool restart)
{
    if (CBASSChannelSound::Play(restart))
        return true;
    if (!m_channel)
        return false;
    // A lost buffer needs the library started again; a lost handle a new channel.
    const int error = BASS_ErrorGetCode();
    if (error == BASS_ERROR_BUFLOST)
    {
        BASS_Free();
        if (!StartBASSOutput())
            return false;
    }
    else if (error != BASS_ERROR_HANDLE)
    {
        return false;
    }
    return RestoreState();
}

void CBASSSample::FadeEnded()
{
    Pause();
}

void CBASSSample::SetFrequency(float hz)
{
    BASS_ChannelSetAttribute(m_channel, BASS_ATTRIB_FREQ, hz);
}

void CBASSSample::Set3DPosition(const Ogre::Vector3& position)
{
    m_position = position;
    const BASS_3DVECTOR where = ToBASSVector(position);
    BASS_ChannelSet3DPosition(m_channel, &where, nullptr, nullptr);
    BASS_Apply3D();
}

void CBASSSample::Set3DPositionAndRange(const Ogre::Vector3& position, float minDistance, float maxDistance)
{
    m_position = position;
    m_givenMinDistance = minDistance;
    m_givenMaxDistance = maxDistance;
    const BASS_3DVECTOR where = ToBASSVector(position);
    BASS_ChannelSet3DPosition(m_channel, &where, nullptr, nullptr);
    BASS_ChannelSet3DAttributes(m_channel, -1, minDistance, maxDistance, -1, -1, -1.0f);
    BASS_Apply3D();
}

void CBASSSample::Set3DRange(float minDistance, float maxDistance)
{
    m_minDistance = minDistance;
    m_maxDistance = maxDistance;
    m_givenMinDistance = minDistance;
    m_givenMaxDistance = maxDistance;
    BASS_ChannelSet3DAttributes(m_channel, -1, kNoLibraryAttenuation, std::numeric_limits<float>::max(), -1, -1, -1.0f);
    BASS_Apply3D();
}

float CBASSSample::GetMaxDistance()
{
    return m_maxDistance;
}

Ogre::Vector3 CBASSSample::Get3DPosition()
{
    return m_is3D ? m_position : CSound::Get3DPosition();
}

float CBASSSample::Get3DMinDistance()
{
    return m_is3D ? m_givenMinDistance : CSound::Get3DMinDistance();
}

float CBASSSample::Get3DMaxDistance()
{
    return m_is3D ? m_givenMaxDistance : CSound::Get3DMaxDistance();
}

void CBASSSample::SetNode(Ogre::SceneNode* node)
{
    m_node = node;
}

Ogre::SceneNode* CBASSSample::GetNode()
{
    return m_node;
}

float CBASSSample::AttenuationAt(float distance) const
{
    // An empty range has no slope: inside it is full volume, beyond it silence.
    if (m_maxDistance <= m_minDistance)
        return distance <= m_minDistance ? 1.0f : 0.0f;
    const float t = (distance - m_minDistance) / (m_maxDistance - m_minDistance);
    return 1.0f - std::clamp(t, 0.0f, 1.0f);
}

void CBASSSample::Update(const Ogre::Vector3& listenerPosition)
{
    if (m_is3D && m_node)
    {
        const Ogre::Vector3 position = m_node->_getDerivedPosition();
        m_distanceFactor = AttenuationAt(listenerPosition.distance(position));
        SetVolume(m_volume);
        Set3DPosition(position);
    }
    ContinueLoops();
}
}
