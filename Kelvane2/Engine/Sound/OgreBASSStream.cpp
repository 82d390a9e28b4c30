#include "OgreBASSStream.h"

#include "SoundLog.h"
#include "SoundResource.h"

namespace OgreBASS
{
namespace
{
Ogre::DataStream& DataStreamOf(void* user)
{
    return *static_cast<Ogre::DataStream*>(user);
}

void CloseProc(void* user)
{
    DataStreamOf(user).close();
}

uint64_t LengthProc(void* user)
{
    return DataStreamOf(user).size();
}

uint32_t ReadProc(void* buffer, uint32_t length, void* user)
{
    Ogre::DataStream& stream = DataStreamOf(user);
    const size_t read = stream.read(buffer, length);
    if (read == 0 && stream.eof())
        return static_cast<uint32_t>(-1);
    return static_cast<uint32_t>(read);
}

int SeekProc(uint64_t offset, void* user)
{
    DataStreamOf(user).seek(offset);
    return 1;
}

const BASS_FILEPROCS kDataStreamProcs = {CloseProc, LengthProc, ReadProc, SeekProc};
}

CBASSStream::CBASSStream(const std::string& name) : CBASSChannelSound(name) {}

CBASSStream::~CBASSStream()
{
    if (m_handle)
        BASS_StreamFree(m_handle);
}

uint32_t CBASSStream::Channel() const
{
    return m_handle;
}

bool CBASSStream::AdoptStream(HSTREAM handle, const std::string& source, bool loop)
{
    if (!handle)
    {
        LogSoundMessage("*** --- Error creating stream " + source + " Error: " + GetBASSErrorName());
        return false;
    }
    m_handle = handle;
    AdoptChannel(loop);
    return true;
}

bool CBASSStream::CreateFromFile(const std::string& path, bool loop)
{
    return AdoptStream(BASS_StreamCreateFile(0, path.c_str(), 0, 0, 0), path, loop);
}

bool CBASSStream::CreateFromResource(const std::string& resourceName, bool loop)
{
    m_dataStream = OpenSoundResource(resourceName);
    const HSTREAM handle = BASS_StreamCreateFileUser(STREAMFILE_NOBUFFER, 0, &kDataStreamProcs, m_dataStream.get());
    return AdoptStream(handle, resourceName, loop);
}

bool CBASSStream::RestoreState()
{
    if (BASS_ChannelGetLevel(m_handle) != static_cast<uint32_t>(-1) || BASS_ErrorGetCode() != BASS_ERROR_HANDLE)
        return true;
    LogSoundMessage("*** --- Restoring sound: " + m_name);
    if (m_loop)
        BASS_ChannelFlags(m_handle, BASS_SAMPLE_LOOP, BASS_SAMPLE_LOOP);
    BASS_ChannelSetAttribute(m_handle, BASS_ATTRIB_VOL, m_volume);
    if (m_wasPlaying)
    {
        BASS_ChannelSetPosition(m_handle, m_savedPosition, BASS_POS_BYTE);
        BASS_ChannelPlay(m_handle, 1);
    }
    return true;
}

void CBASSStream::FadeEnded()
{
    Pause();
    SetVolume(GetVolume());
}

void CBASSStream::Update(const Ogre::Vector3&)
{
    ContinueLoops();
}

void CBASSStream::SetFrequency(float) {}

void CBASSStream::Set3DPosition(const Ogre::Vector3&) {}

void CBASSStream::Set3DPositionAndRange(const Ogre::Vector3&, float, float) {}

void CBASSStream::Set3DRange(float, float) {}

void CBASSStream::SetNode(Ogre::SceneNode*) {}

Ogre::SceneNode* CBASSStream::GetNode()
{
    return nullptr;
}
}
