#include "KitSounds.h"

#include "AnimalCalls.h"
#include "HumanSounds.h"
#include "MachineSounds.h"
#include "MusicPieces.h"
#include "NatureSounds.h"
#include "StruckSounds.h"
#include "Synth.h"

#include <SoundFiles.h>

#include <algorithm>
#include <stdexcept>

namespace
{
unsigned SeedOf(const std::string& path, int variant)
{
    const std::string name = path.substr(path.find_last_of('/') + 1);
    uint32_t hash = 2166136261u; // FNV-1a
    for (unsigned char c : name)
        hash = (hash ^ c) * 16777619u;
    return hash ^ static_cast<uint32_t>(variant) * 2654435761u;
}

Synth::Samples Layered(Synth::Samples base, const Synth::Samples& over, float gain)
{
    Synth::Mix(base, over, 0, gain, true);
    Synth::Normalise(base);
    return base;
}

// The Westminster quarters: the four changes, rung one, two, three and four at the quarters.
std::vector<int> Quarters(int quarter)
{
    const std::vector<std::vector<int>> changes = {
        {4, 2, 0, -5}, {0, 4, 2, -5}, {0, 2, 4, 0}, {4, 0, 2, -5}, {-5, 2, 4, 0}};
    std::vector<int> notes;
    const int first[] = {0, 1, 3, 1};
    const int count = std::max(1, std::min(4, quarter));
    for (int n = 0; n < count; ++n)
    {
        const std::vector<int>& change = changes[static_cast<size_t>(first[count - 1] + n) % changes.size()];
        notes.insert(notes.end(), change.begin(), change.end());
    }
    return notes;
}
}

std::vector<float> KitSounds::Make(KitSound sound, double seconds, int variant, unsigned seed)
{
    Synth synth(seed);
    switch (sound)
    {
    case KitSound::MusicCalm:
        return MusicPieces::Piece(synth, MusicPieces::Mood::Calm, seconds);
    case KitSound::MusicFestive:
        return MusicPieces::Piece(synth, MusicPieces::Mood::Festive, seconds);
    case KitSound::MusicNight:
        return MusicPieces::Piece(synth, MusicPieces::Mood::Night, seconds);
    case KitSound::MusicEerie:
        return MusicPieces::Piece(synth, MusicPieces::Mood::Eerie, seconds);
    case KitSound::MusicSea:
        return MusicPieces::Piece(synth, MusicPieces::Mood::Sea, seconds);
    case KitSound::CarolJingleBells:
        return MusicPieces::Song(synth, MusicPieces::Carol::JingleBells, 0.3);
    case KitSound::CarolDeckTheHalls:
        return MusicPieces::Song(synth, MusicPieces::Carol::DeckTheHalls, 0.35);
    case KitSound::CarolWeWishYouAMerryChristmas:
        return MusicPieces::Song(synth, MusicPieces::Carol::WeWishYouAMerryChristmas, 0.35);
    case KitSound::CarolOfTheBells:
        return MusicPieces::Song(synth, MusicPieces::Carol::CarolOfTheBells, 0.3);
    case KitSound::Brook:
        return NatureSounds::Water(synth, seconds, 0.1);
    case KitSound::River:
        return NatureSounds::Water(synth, seconds, 0.45);
    case KitSound::Waterfall:
        return NatureSounds::Water(synth, seconds, 0.95);
    case KitSound::WaterDrop:
        return NatureSounds::Splash(synth, seconds);
    case KitSound::Splash:
        return NatureSounds::Splash(synth, seconds);
    case KitSound::Bubbles:
        return NatureSounds::Bubbles(synth, seconds, 300.0);
    case KitSound::Cauldron:
        return NatureSounds::Bubbles(synth, seconds, 90.0);
    case KitSound::Surf:
        return NatureSounds::Surf(synth, seconds);
    case KitSound::Seashore:
        return Layered(NatureSounds::Surf(synth, seconds), NatureSounds::Water(synth, seconds, 0.8), 0.4f);
    case KitSound::Fire:
        return NatureSounds::Fire(synth, seconds, 12.0);
    case KitSound::Torch:
        return NatureSounds::Fire(synth, seconds, 5.0);
    case KitSound::Crackle:
        return NatureSounds::Fire(synth, seconds, 40.0);
    case KitSound::Wind:
        return NatureSounds::Wind(synth, seconds);
    case KitSound::Woodland:
        return Layered(NatureSounds::Wind(synth, seconds), AnimalCalls::Birds(synth, seconds), 0.5f);
    case KitSound::NightAir:
        return Layered(NatureSounds::Wind(synth, seconds), AnimalCalls::Cricket(synth, variant, seconds), 0.3f);
    case KitSound::Bird:
        return AnimalCalls::Bird(synth, variant, seconds);
    case KitSound::BirdChorus:
        return AnimalCalls::Birds(synth, seconds);
    case KitSound::Cuckoo:
        return AnimalCalls::Cuckoo(synth, seconds);
    case KitSound::Cricket:
        return AnimalCalls::Cricket(synth, variant, seconds);
    case KitSound::Frogs:
        return AnimalCalls::Frogs(synth, seconds);
    case KitSound::Owl:
        return AnimalCalls::Owl(synth);
    case KitSound::Raven:
        return AnimalCalls::Raven(synth, seconds);
    case KitSound::Wings:
        return AnimalCalls::Wings(synth, seconds);
    case KitSound::WolfHowl:
        return AnimalCalls::WolfHowl(synth, seconds);
    case KitSound::WolfGrowl:
        return AnimalCalls::WolfGrowl(synth, seconds);
    case KitSound::Dog:
        return AnimalCalls::Dog(synth, variant, seconds);
    case KitSound::Duck:
        return AnimalCalls::Duck(synth, 250.0, seconds);
    case KitSound::Hen:
        return AnimalCalls::Hen(synth, seconds);
    case KitSound::Rooster:
        return AnimalCalls::Rooster(synth, seconds);
    case KitSound::Goose:
        return AnimalCalls::Duck(synth, 160.0, seconds);
    case KitSound::Dolphin:
        return AnimalCalls::Dolphin(synth, seconds);
    case KitSound::Woodpecker:
        // A drum roll: a dozen blows in half a second, on hollow wood.
        return StruckSounds::Knocks(synth, std::max(2, static_cast<int>(seconds / 0.045) - 1), 0.04,
                                    synth.Uniform(700.0, 1100.0), seconds);
    case KitSound::Bell:
        return StruckSounds::Bell(synth, synth.Uniform(330.0, 400.0), seconds);
    case KitSound::BellPeal:
        return StruckSounds::Peal(synth, 523.0, seconds);
    case KitSound::Chimes:
        return StruckSounds::Chime(synth, 659.0, Quarters(variant), seconds / (4.0 * std::max(1, std::min(4, variant)) + 2.0),
                                   seconds);
    case KitSound::ClockTick:
        return StruckSounds::Tick(synth, seconds);
    case KitSound::ClockTicks:
        return StruckSounds::Ticks(synth, seconds);
    case KitSound::ClockGears:
        return StruckSounds::Gears(synth, seconds);
    case KitSound::Knocking:
        return StruckSounds::Knocks(synth, 3, seconds / 3.5, 250.0, seconds);
    case KitSound::WoodChop:
        return StruckSounds::Chop(synth, seconds);
    case KitSound::DoorOpen:
    case KitSound::DoorSwing:
        return StruckSounds::Door(synth, seconds, false);
    case KitSound::DoorClose:
    case KitSound::DoorBang:
        return StruckSounds::Door(synth, seconds, true);
    case KitSound::Keys:
        return StruckSounds::Keys(synth, seconds);
    case KitSound::Flip:
        return StruckSounds::Flip(synth, seconds);
    case KitSound::Skis:
        return HumanSounds::Skis(synth, seconds);
    case KitSound::Crowd:
        return HumanSounds::Crowd(synth, seconds);
    case KitSound::Laugh:
        return HumanSounds::Laugh(synth, synth.Uniform(140.0, 220.0), seconds);
    case KitSound::Cackle:
        return HumanSounds::Laugh(synth, synth.Uniform(380.0, 480.0), seconds);
    case KitSound::Moan:
        return HumanSounds::Moan(synth, synth.Uniform(110.0, 200.0), seconds);
    case KitSound::Growl:
        return AnimalCalls::WolfGrowl(synth, seconds);
    case KitSound::Hiss:
        return HumanSounds::Hiss(synth, seconds);
    case KitSound::Engine:
        return MachineSounds::Engine(synth, synth.Uniform(70.0, 110.0), seconds);
    case KitSound::Horn:
        return MachineSounds::Horn(synth, synth.Uniform(380.0, 440.0), seconds);
    case KitSound::Train:
        return MachineSounds::Train(synth, seconds);
    case KitSound::FireworkLaunch:
        return MachineSounds::FireworkLaunch(synth, seconds);
    case KitSound::FireworkBurst:
        return MachineSounds::FireworkBurst(synth, seconds, 0.5 + 0.25 * variant);
    }
    return {};
}

bool KitSounds::Write(const std::string& path, KitSound sound, double seconds, int variant, double silence)
{
    std::vector<float> samples = Make(sound, seconds, variant, SeedOf(path, variant));
    samples.resize(samples.size() + Synth::Frames(silence), 0.0f);
    const bool mp3 = path.size() > 4 && path.compare(path.size() - 4, 4, ".mp3") == 0;
    try
    {
        const SoundFiles::SndFile& sf = SoundFiles::SndFile::Get();
        SF_INFO info = {};
        info.samplerate = Synth::kRate;
        info.channels = 1;
        info.format = mp3 ? SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III : SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        SNDFILE* file = sf.open(path.c_str(), SFM_WRITE, &info);
        if (!file)
            return false;
        const sf_count_t written = sf.writef(file, samples.data(), static_cast<sf_count_t>(samples.size()));
        return sf.close(file) == 0 && written == static_cast<sf_count_t>(samples.size());
    }
    catch (const std::runtime_error&)
    {
        return false; // no libsndfile
    }
}

bool KitSounds::Write(const std::string& folder, const std::vector<KitSoundFile>& files)
{
    for (const KitSoundFile& file : files)
    {
        if (!Write(folder + "/" + file.file, file.sound, file.seconds, file.variant, file.silence))
            return false;
    }
    return true;
}
