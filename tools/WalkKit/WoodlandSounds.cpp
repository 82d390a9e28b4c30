#include "WoodlandSounds.h"

#include <KitText.h>
#include <SoundFiles.h>

double WoodlandSounds::BirdHz(int n)
{
    return 2000.0 + 150.0 * n;
}

bool WoodlandSounds::Write(const std::string& folder)
{
    const auto tone = [&folder](const std::string& name, double hz, double seconds) {
        return SoundFiles::WriteVorbisTone(folder + "/" + name + ".ogg", hz, seconds);
    };
    bool ok = tone("music01", 330.0, 2.0) && tone("ambient01", 196.0, 2.0) && tone("river_flow_mono", 110.0, 2.0) &&
              tone("cuckoo01", 660.0, 0.6);
    for (int n = 1; n <= 4; ++n)
        ok = ok && tone(KitText::Numbered("woodpecker%02d", n), 900.0 + 40.0 * n, 0.3);
    for (int n = 1; n <= 8; ++n)
        ok = ok && tone(KitText::Numbered("bird_%d", n), BirdHz(n), 0.4);
    for (int n = 1; n <= 6; ++n)
        ok = ok && tone(KitText::Numbered("cricket_%d", n), 4200.0 + 100.0 * n, 0.5);
    return ok;
}

const char* const WoodlandSounds::kBirdValues = "Sounds.Woodpecker.MinDistance 600\n"
                                                "Sounds.Woodpecker.MinTime 6\n"
                                                "Sounds.Woodpecker.MaxTime 14\n"
                                                "Sounds.Woodpecker.NumSimultaneousSounds 1\n"
                                                "Sounds.Cuckoo.MinDistance 900\n"
                                                "Sounds.Cuckoo.MinTime 10\n"
                                                "Sounds.Cuckoo.MaxTime 25\n"
                                                "Sounds.Cuckoo.NumSimultaneousSounds 1\n"
                                                "Sounds.Cuckoo.MaxLoopRange 4\n"
                                                "Sounds.Birds.MinDistance 700\n"
                                                "Sounds.Birds.MinTime 1\n"
                                                "Sounds.Birds.MaxTime 4\n"
                                                "Sounds.Birds.NumSimultaneousSounds 2\n"
                                                "Sounds.Birds.MaxLoopRange 3.9\n";
