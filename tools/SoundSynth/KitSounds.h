#pragma once

// The sounds the scene kits write, by what they are, as Ogg Vorbis files.
// Each file's samples are seeded from its file name (and the variant), so
// every build writes the same files and two files of one kind differ.
#include <string>
#include <vector>

enum class KitSound
{
    // Music: a short looping piece in a mood, or the opening of a carol.
    MusicCalm,
    MusicFestive,
    MusicNight,
    MusicEerie,
    MusicSea,
    CarolJingleBells,
    CarolDeckTheHalls,
    CarolWeWishYouAMerryChristmas,
    CarolOfTheBells,
    // Water, wind and fire; the loops among them loop without a seam.
    Brook,
    River,
    Waterfall,
    WaterDrop,
    Splash,
    Bubbles,
    Cauldron,
    Surf,
    Seashore,
    Fire,
    Torch,
    Crackle,
    Wind,
    // Ambiences: a woodland of birds in a breeze, a night of crickets in the wind.
    Woodland,
    NightAir,
    // Animals; variant picks a bird's song, a cricket's pulse count, a dog's barks (0: a run).
    Bird,
    BirdChorus,
    Cuckoo,
    Cricket,
    Frogs,
    Owl,
    Raven,
    Wings,
    WolfHowl,
    WolfGrowl,
    Dog,
    Duck,
    Goose,
    Hen,
    Rooster,
    Dolphin,
    Woodpecker,
    // Bells, clocks and other things struck; variant picks a chime's quarter (1 to 4).
    Bell,
    BellPeal,
    Chimes,
    ClockTick,
    ClockTicks,
    ClockGears,
    Knocking,
    WoodChop,
    DoorOpen,
    DoorClose,
    DoorBang,
    DoorSwing,
    Keys,
    Flip,
    // People and machines.
    Skis,
    Crowd,
    Laugh,
    Cackle,
    Moan,
    Growl,
    Hiss,
    Engine,
    Horn,
    Train,
    FireworkLaunch,
    FireworkBurst
};

// One sound file of a kit: its name in the folder, what it is, how long.
struct KitSoundFile
{
    std::string file;
    KitSound sound;
    double seconds;
    int variant = 0;
    // Silence after the sound (a one-shot sound that a scene starts on a beat).
    double silence = 0.0;
};

class KitSounds
{
public:
    // The samples (mono, Synth::kRate) of a sound; seed picks its chance detail.
    static std::vector<float> Make(KitSound sound, double seconds, int variant, unsigned seed);
    // Writes the sound to path seeded from the file's name: Ogg Vorbis, or MP3
    // for an ".mp3" file; false when it cannot be written.
    static bool Write(const std::string& path, KitSound sound, double seconds, int variant = 0, double silence = 0.0);
    static bool Write(const std::string& folder, const std::vector<KitSoundFile>& files);
};
