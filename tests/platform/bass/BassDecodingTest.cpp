#include "BassFixture.h"

#include <cstring>
#include <fstream>

namespace
{
struct FormatCase
{
    const char* file;
    int format;
    int channels;
    double tolerance;
};

const FormatCase kFormats[] = {
    {"pcm16.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 0.001},
    {"float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 0.001},
    {"vorbis.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 0.001},
    {"lossless.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 1, 0.001},
    // MP3 frames pad the start and the end.
    {"layer3.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 1, 0.1},
};

// File procedures over a block of memory that count their calls.
struct MemoryFile
{
    std::vector<char> bytes;
    size_t position = 0;
    int reads = 0;
    int closes = 0;

    static void Close(void* user) { ++static_cast<MemoryFile*>(user)->closes; }
    static uint64_t Length(void* user) { return static_cast<MemoryFile*>(user)->bytes.size(); }
    static uint32_t Read(void* buffer, uint32_t length, void* user)
    {
        MemoryFile& file = *static_cast<MemoryFile*>(user);
        ++file.reads;
        const size_t count = std::min<size_t>(length, file.bytes.size() - file.position);
        if (count == 0)
            return static_cast<uint32_t>(-1);
        std::memcpy(buffer, file.bytes.data() + file.position, count);
        file.position += count;
        return static_cast<uint32_t>(count);
    }
    static int Seek(uint64_t offset, void* user)
    {
        MemoryFile& file = *static_cast<MemoryFile*>(user);
        if (offset > file.bytes.size())
            return 0;
        file.position = static_cast<size_t>(offset);
        return 1;
    }
};

const BASS_FILEPROCS kMemoryFileProcs = {MemoryFile::Close, MemoryFile::Length, MemoryFile::Read, MemoryFile::Seek};
}

TEST_F(BassTest, DecodesEveryFormatAsSampleAndStream)
{
    for (const FormatCase& format : kFormats)
    {
        SCOPED_TRACE(format.file);
        SoundFiles::Tone tone;
        tone.format = format.format;
        tone.channels = format.channels;
        const std::string path = WriteTone(format.file, tone);

        const HCHANNEL channel = LoadChannel(path);
        ASSERT_NE(channel, 0u);
        EXPECT_NEAR(Seconds(channel, BASS_ChannelGetLength(channel, BASS_POS_BYTE)), 1.0, format.tolerance);

        const HSTREAM stream = BASS_StreamCreateFile(0, path.c_str(), 0, 0, 0);
        ASSERT_NE(stream, 0u) << BASS_ErrorGetCode();
        EXPECT_NEAR(Seconds(stream, BASS_ChannelGetLength(stream, BASS_POS_BYTE)), 1.0, format.tolerance);
        // 16-bit frames: the byte length follows the channel count.
        EXPECT_EQ(BASS_ChannelSeconds2Bytes(stream, 1.0), 44100u * 2u * format.channels);
        EXPECT_TRUE(BASS_StreamFree(stream));
    }
}

TEST_F(BassTest, LoadsFromMemoryAndFromPartsOfFiles)
{
    const std::string path = WriteTone("tone.wav");
    const std::vector<char> bytes = SoundFiles::ReadBytes(path);

    const HSAMPLE fromMemory = BASS_SampleLoad(1, bytes.data(), 0, static_cast<uint32_t>(bytes.size()), 1, 0);
    ASSERT_NE(fromMemory, 0u);
    const HCHANNEL channel = BASS_SampleGetChannel(fromMemory, 0);
    EXPECT_NEAR(Seconds(channel, BASS_ChannelGetLength(channel, BASS_POS_BYTE)), 1.0, 0.001);

    // The same file behind 100 bytes of something else.
    const std::string padded = m_capture.Folder() + "/padded.bin";
    std::ofstream out(padded, std::ios::binary);
    out << std::string(100, 'x');
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    const HSTREAM stream = BASS_StreamCreateFile(0, padded.c_str(), 100, bytes.size(), 0);
    ASSERT_NE(stream, 0u) << BASS_ErrorGetCode();
    EXPECT_NEAR(Seconds(stream, BASS_ChannelGetLength(stream, BASS_POS_BYTE)), 1.0, 0.001);
    EXPECT_EQ(BASS_StreamCreateFile(0, padded.c_str(), bytes.size() + 200, 0, 0), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FILEOPEN);
}

TEST_F(BassTest, BadInputIsRefusedWithAClearErrorAndLosesNothing)
{
    const HCHANNEL good = LoadChannel(WriteTone("good.wav"));
    ASSERT_NE(good, 0u);

    const std::string text = m_capture.Folder() + "/notes.wav";
    std::ofstream(text) << "not a sound at all, just text that is long enough to be looked at\n";
    const std::string empty = m_capture.Folder() + "/empty.ogg";
    std::ofstream(empty).close();
    SoundFiles::Tone surround;
    surround.channels = 6;
    const std::string sixChannels = WriteTone("surround.wav", surround);
    const std::string missing = m_capture.Folder() + "/missing.wav";

    struct BadCase
    {
        const char* what;
        const std::string& path;
        uint32_t max;
        int error;
    };
    const BadCase cases[] = {
        {"missing file", missing, 1, BASS_ERROR_FILEOPEN},
        {"folder", m_capture.Folder(), 1, BASS_ERROR_FILEOPEN},
        {"text", text, 1, BASS_ERROR_FILEFORM},
        {"empty file", empty, 1, BASS_ERROR_FILEFORM},
        {"six channels", sixChannels, 1, BASS_ERROR_FORMAT},
        {"no channels allowed", text, 0, BASS_ERROR_ILLPARAM},
    };
    for (const BadCase& bad : cases)
    {
        SCOPED_TRACE(bad.what);
        EXPECT_EQ(BASS_SampleLoad(0, bad.path.c_str(), 0, 0, bad.max, 0), 0u);
        EXPECT_EQ(BASS_ErrorGetCode(), bad.error);
        if (bad.max > 0)
        {
            EXPECT_EQ(BASS_StreamCreateFile(0, bad.path.c_str(), 0, 0, 0), 0u);
            EXPECT_EQ(BASS_ErrorGetCode(), bad.error);
        }
    }
    EXPECT_EQ(BASS_SampleLoad(1, text.c_str(), 0, 0, 1, 0), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM);
    EXPECT_EQ(BASS_SampleLoad(0, nullptr, 0, 0, 1, 0), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM);

    EXPECT_TRUE(BASS_ChannelPlay(good, 0));
    EXPECT_EQ(BASS_ChannelIsActive(good), static_cast<uint32_t>(BASS_ACTIVE_PLAYING));
}

TEST_F(BassTest, ThreeDimensionalSamplesAreMono)
{
    SoundFiles::Tone stereo;
    stereo.channels = 2;
    const std::string path = WriteTone("stereo.wav", stereo);
    const HCHANNEL plain = LoadChannel(path);
    const HCHANNEL placed = LoadChannel(path, BASS_SAMPLE_3D);
    ASSERT_NE(placed, 0u);
    EXPECT_EQ(BASS_ChannelGetLength(plain, BASS_POS_BYTE), 44100u * 4u);
    EXPECT_EQ(BASS_ChannelGetLength(placed, BASS_POS_BYTE), 44100u * 2u);
    // Only 3D channels take 3D settings.
    const BASS_3DVECTOR position = {1.0f, 0.0f, 0.0f};
    EXPECT_TRUE(BASS_ChannelSet3DPosition(placed, &position, nullptr, nullptr));
    EXPECT_FALSE(BASS_ChannelSet3DPosition(plain, &position, nullptr, nullptr));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_NO3D);
    EXPECT_FALSE(BASS_ChannelSet3DAttributes(placed, BASS_3DMODE_NORMAL, 10.0f, 5.0f, -1, -1, -1.0f));
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM);
}

TEST(BassWithout3D, ThreeDimensionalSamplesNeedA3DDevice)
{
    WaveCapture capture;
    const std::string path = capture.Folder() + "/tone.wav";
    SoundFiles::Write(path, SoundFiles::Tone());
    ASSERT_TRUE(BASS_Init(-1, WaveCapture::kRate, 0, nullptr, nullptr));
    EXPECT_EQ(BASS_SampleLoad(0, path.c_str(), 0, 0, 1, BASS_SAMPLE_3D), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_NO3D);
    EXPECT_NE(BASS_SampleLoad(0, path.c_str(), 0, 0, 1, 0), 0u);
    BASS_Free();
}

TEST_F(BassTest, UserFileStreamsReadThroughTheProceduresAndCloseOnce)
{
    SoundFiles::Tone tone;
    tone.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    MemoryFile file;
    file.bytes = SoundFiles::ReadBytes(WriteTone("user.ogg", tone));
    const HSTREAM stream = BASS_StreamCreateFileUser(STREAMFILE_NOBUFFER, 0, &kMemoryFileProcs, &file);
    ASSERT_NE(stream, 0u) << BASS_ErrorGetCode();
    EXPECT_NEAR(Seconds(stream, BASS_ChannelGetLength(stream, BASS_POS_BYTE)), 1.0, 0.001);
    ASSERT_TRUE(BASS_ChannelPlay(stream, 0));
    PlayFor(0.3);
    EXPECT_GT(Seconds(stream, BASS_ChannelGetPosition(stream, BASS_POS_BYTE)), 0.1);
    EXPECT_GT(file.reads, 0);
    EXPECT_EQ(file.closes, 0);
    EXPECT_TRUE(BASS_StreamFree(stream));
    EXPECT_EQ(file.closes, 1);

    MemoryFile garbage;
    garbage.bytes.assign(4096, 'z');
    EXPECT_EQ(BASS_StreamCreateFileUser(STREAMFILE_NOBUFFER, 0, &kMemoryFileProcs, &garbage), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_FILEFORM);
    EXPECT_EQ(garbage.closes, 1);

    const BASS_FILEPROCS noRead = {MemoryFile::Close, MemoryFile::Length, nullptr, MemoryFile::Seek};
    EXPECT_EQ(BASS_StreamCreateFileUser(STREAMFILE_NOBUFFER, 0, &noRead, &garbage), 0u);
    EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_ILLPARAM);
}
