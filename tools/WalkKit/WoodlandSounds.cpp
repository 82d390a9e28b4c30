#include "WoodlandSounds.h"

#include <KitText.h>
#include <KitSounds.h>

bool WoodlandSounds::Write(const std::string& folder)
{
    std::vector<KitSoundFile> files = {{"music01.ogg", KitSound::MusicCalm, 8.0},
                                       {"ambient01.ogg", KitSound::Woodland, 4.0},
                                       {"river_flow_mono.ogg", KitSound::River, 4.0},
                                       {"cuckoo01.ogg", KitSound::Cuckoo, 0.6}};
    for (int n = 1; n <= 4; ++n)
        files.push_back({KitText::Numbered("woodpecker%02d.ogg", n), KitSound::Woodpecker, 0.5});
    for (int n = 1; n <= 8; ++n)
        files.push_back({KitText::Numbered("bird_%d.ogg", n), KitSound::Bird, 0.8, n});
    for (int n = 1; n <= 6; ++n)
        files.push_back({KitText::Numbered("cricket_%d.ogg", n), KitSound::Cricket, 1.0, n});
    return KitSounds::Write(folder, files);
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
