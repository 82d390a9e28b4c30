/*
 * Lumerant audio library, interface version 2.4.
 *
 * Streams (decoded while they play) and samples (decoded whole, played on
 * channels) with volume and frequency attributes, attribute slides with an
 * end-of-slide sync, 3D positions and factors, a global sample volume, and
 * pausing of the whole output. Mixing and 3D rendering are done by OpenAL
 * Soft, decoding (WAV, OGG, FLAC, MP3 and the other formats of libsndfile) by
 * libsndfile.
 *
 * Every call sets the calling thread's error code (BASS_ErrorGetCode): BASS_OK
 * on success, else the reason of the failure. Handles are non-zero 32-bit
 * numbers; 0 means failure. Functions returning a 64-bit position or a 32-bit
 * level return -1 (all bits set) on failure.
 *
 * 3D vectors use the interface's left-handed convention: +x right, +y up,
 * +z front.
 *
 * Worth knowing:
 * - Devices are OpenAL's output devices, numbered from 0; BASS_Init(-1, ...)
 *   opens the default one. Configuration (the global sample volume) outlives
 *   BASS_Free; everything else (handles, 3D factors, the listener) does not.
 * - Decoded sounds are 16-bit; byte positions count 16-bit frames. Sounds with
 *   more than two channels are refused; a 3D sample is mixed down to mono.
 * - Sample channels stay valid until the sample is freed or a new channel
 *   takes over (max channels per sample); a sound that ended plays from the
 *   start when played again.
 * - BASS_Pause halts the output (it goes on writing silence); channels keep
 *   their state and may be played, paused and moved meanwhile.
 * - An attribute set while it slides ends the slide; only a slide that runs
 *   to its end triggers BASS_SYNC_SLIDE. 3D settings take effect on
 *   BASS_Apply3D. BASS_ChannelUpdate of a sample channel does nothing and
 *   succeeds.
 * - Freeing a channel waits while one of its sync procedures runs on the
 *   library's thread, so the procedure's user data may go with the channel.
 *
 * Callbacks (file procedures, sync procedures) must not free the library
 * (BASS_Free); file procedures must not call the library at all. Sync
 * procedures run on the library's own thread and may call the library.
 */
#ifndef LUMERANT_BASS_H
#define LUMERANT_BASS_H

#include <stdint.h>

#ifdef __cplusplus
extern "C"
{
#endif

#define BASSVERSION 0x204

    typedef uint32_t HSTREAM;
    typedef uint32_t HSAMPLE;
    typedef uint32_t HCHANNEL;
    typedef uint32_t HSYNC;

/* Error codes */
#define BASS_OK 0
#define BASS_ERROR_MEM 1
#define BASS_ERROR_FILEOPEN 2
#define BASS_ERROR_DRIVER 3
#define BASS_ERROR_BUFLOST 4
#define BASS_ERROR_HANDLE 5
#define BASS_ERROR_FORMAT 6
#define BASS_ERROR_POSITION 7
#define BASS_ERROR_INIT 8
#define BASS_ERROR_START 9
#define BASS_ERROR_ALREADY 14
#define BASS_ERROR_NOCHAN 18
#define BASS_ERROR_ILLTYPE 19
#define BASS_ERROR_ILLPARAM 20
#define BASS_ERROR_NO3D 21
#define BASS_ERROR_NOEAX 22
#define BASS_ERROR_DEVICE 23
#define BASS_ERROR_NOPLAY 24
#define BASS_ERROR_FREQ 25
#define BASS_ERROR_NOTFILE 27
#define BASS_ERROR_NOHW 29
#define BASS_ERROR_EMPTY 31
#define BASS_ERROR_NONET 32
#define BASS_ERROR_CREATE 33
#define BASS_ERROR_NOFX 34
#define BASS_ERROR_NOTAVAIL 37
#define BASS_ERROR_DECODE 38
#define BASS_ERROR_DX 39
#define BASS_ERROR_TIMEOUT 40
#define BASS_ERROR_FILEFORM 41
#define BASS_ERROR_SPEAKER 42
#define BASS_ERROR_VERSION 43
#define BASS_ERROR_CODEC 44
#define BASS_ERROR_ENDED 45
#define BASS_ERROR_UNKNOWN -1

/* BASS_Init flags */
#define BASS_DEVICE_3D 4

/* BASS_DEVICEINFO flags */
#define BASS_DEVICE_ENABLED 1
#define BASS_DEVICE_DEFAULT 2
#define BASS_DEVICE_INIT 4

/* Sample, stream and channel flags */
#define BASS_SAMPLE_LOOP 4
#define BASS_SAMPLE_3D 8

/* Channel attributes */
#define BASS_ATTRIB_FREQ 1
#define BASS_ATTRIB_VOL 2

/* Position modes */
#define BASS_POS_BYTE 0

/* BASS_ChannelIsActive results */
#define BASS_ACTIVE_STOPPED 0
#define BASS_ACTIVE_PLAYING 1
#define BASS_ACTIVE_PAUSED 3

/* Sync types; a one-time sync is removed after it ran once. The data
   argument of a slide sync is the attribute that finished sliding. */
#define BASS_SYNC_SLIDE 5
#define BASS_SYNC_MIXTIME 0x40000000
#define BASS_SYNC_ONETIME 0x80000000

/* Configuration options */
#define BASS_CONFIG_GVOL_SAMPLE 4 /* 0 (silent) to 10000 (full) */

/* 3D modes */
#define BASS_3DMODE_NORMAL 0
#define BASS_3DMODE_RELATIVE 1
#define BASS_3DMODE_OFF 2

/* BASS_StreamCreateFileUser systems */
#define STREAMFILE_NOBUFFER 0

    typedef struct BASS_3DVECTOR
    {
        float x;
        float y;
        float z;
    } BASS_3DVECTOR;

    typedef struct BASS_DEVICEINFO
    {
        const char* name; /* stays valid for the life of the process */
        const char* driver;
        uint32_t flags;
    } BASS_DEVICEINFO;

    typedef void FILECLOSEPROC(void* user);
    typedef uint64_t FILELENPROC(void* user);
    /* Returns the number of bytes read, or (uint32_t)-1 at the end or on error. */
    typedef uint32_t FILEREADPROC(void* buffer, uint32_t length, void* user);
    /* Seeks to an absolute offset; non-zero on success. */
    typedef int FILESEEKPROC(uint64_t offset, void* user);

    typedef struct BASS_FILEPROCS
    {
        FILECLOSEPROC* close;
        FILELENPROC* length;
        FILEREADPROC* read;
        FILESEEKPROC* seek;
    } BASS_FILEPROCS;

    typedef void SYNCPROC(HSYNC handle, uint32_t channel, uint32_t data, void* user);

/*
 * The entry points, one X(result, name, parameters) per function. Programs that
 * load the library at run time define BASS_NO_PROTOTYPES and expand the list
 * into function pointers of their own.
 */
#define BASS_ENTRY_POINTS(X)                                                                                           \
    X(int, BASS_ErrorGetCode, (void))                                                                                  \
    X(HSTREAM, BASS_StreamCreateFile, (int mem, const void* file, uint64_t offset, uint64_t length, uint32_t flags))   \
    X(HSTREAM, BASS_StreamCreateFileUser, (uint32_t system, uint32_t flags, const BASS_FILEPROCS* procs, void* user))  \
    X(int, BASS_StreamFree, (HSTREAM handle))                                                                          \
    X(uint64_t, BASS_ChannelGetPosition, (uint32_t handle, uint32_t mode))                                             \
    X(uint32_t, BASS_ChannelGetLevel, (uint32_t handle))                                                               \
    X(uint32_t, BASS_ChannelFlags, (uint32_t handle, uint32_t flags, uint32_t mask))                                   \
    X(int, BASS_ChannelGetAttribute, (uint32_t handle, uint32_t attrib, float* value))                                 \
    X(int, BASS_ChannelSetAttribute, (uint32_t handle, uint32_t attrib, float value))                                  \
    X(int, BASS_ChannelSet3DAttributes,                                                                                \
      (uint32_t handle, int mode, float min, float max, int iangle, int oangle, float outvol))                         \
    X(int, BASS_ChannelSet3DPosition,                                                                                  \
      (uint32_t handle, const BASS_3DVECTOR* pos, const BASS_3DVECTOR* orient, const BASS_3DVECTOR* vel))              \
    X(int, BASS_ChannelSlideAttribute, (uint32_t handle, uint32_t attrib, float value, uint32_t time))                 \
    X(HSYNC, BASS_ChannelSetSync, (uint32_t handle, uint32_t type, uint64_t param, SYNCPROC * proc, void* user))       \
    X(int, BASS_ChannelSetPosition, (uint32_t handle, uint64_t pos, uint32_t mode))                                    \
    X(uint64_t, BASS_ChannelGetLength, (uint32_t handle, uint32_t mode))                                               \
    X(uint32_t, BASS_ChannelIsActive, (uint32_t handle))                                                               \
    X(double, BASS_ChannelBytes2Seconds, (uint32_t handle, uint64_t pos))                                              \
    X(uint64_t, BASS_ChannelSeconds2Bytes, (uint32_t handle, double pos))                                              \
    X(int, BASS_ChannelUpdate, (uint32_t handle, uint32_t length))                                                     \
    X(int, BASS_ChannelPlay, (uint32_t handle, int restart))                                                           \
    X(int, BASS_ChannelPause, (uint32_t handle))                                                                       \
    X(HSAMPLE, BASS_SampleLoad,                                                                                        \
      (int mem, const void* file, uint64_t offset, uint32_t length, uint32_t max, uint32_t flags))                     \
    X(int, BASS_SampleFree, (HSAMPLE handle))                                                                          \
    X(HCHANNEL, BASS_SampleGetChannel, (HSAMPLE handle, int onlynew))                                                  \
    X(int, BASS_Set3DFactors, (float distf, float rollf, float doppf))                                                 \
    X(int, BASS_Get3DFactors, (float* distf, float* rollf, float* doppf))                                              \
    X(int, BASS_Set3DPosition,                                                                                         \
      (const BASS_3DVECTOR* pos, const BASS_3DVECTOR* vel, const BASS_3DVECTOR* front, const BASS_3DVECTOR* top))      \
    X(void, BASS_Apply3D, (void))                                                                                      \
    X(uint32_t, BASS_GetVersion, (void))                                                                               \
    X(int, BASS_Init, (int device, uint32_t freq, uint32_t flags, void* win, const void* dsguid))                      \
    X(int, BASS_GetDeviceInfo, (uint32_t device, BASS_DEVICEINFO * info))                                              \
    X(uint32_t, BASS_GetDevice, (void))                                                                                \
    X(int, BASS_Free, (void))                                                                                          \
    X(int, BASS_Pause, (void))                                                                                         \
    X(int, BASS_Start, (void))                                                                                         \
    X(int, BASS_SetConfig, (uint32_t option, uint32_t value))

#ifndef BASS_NO_PROTOTYPES
#define BASS_DECLARE_ENTRY_POINT(result, name, parameters)                                                             \
    __attribute__((visibility("default"))) result name parameters;
    BASS_ENTRY_POINTS(BASS_DECLARE_ENTRY_POINT)
#undef BASS_DECLARE_ENTRY_POINT
#endif

#ifdef __cplusplus
}
#endif

#endif
