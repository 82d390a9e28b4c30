// A cottage scene loaded from the cottages' kit under the scene harness.
#pragma once

#include "../Walks/WalkScene.h"

#include "Common/Tuning/OncePerProcess.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// A cottage on the kit its host plays, with the program folders the host
// adds and the host's own values file (which Values edits).
inline WalkScene CottageScene(const std::string& host, const std::string& values,
                              const std::vector<std::string>& programFolders)
{
    WalkScene scene(host);
    scene.valuesFile = values;
    scene.Option("values.txt", values);
    for (const std::string& folder : programFolders)
        scene.options.folders.push_back(TestPaths::BinDir() + "/Resources/" + folder);
    return scene;
}

inline WalkScene MorrowickScene()
{
    return CottageScene("MorrowickWallpaper", "Morrowick_values.txt",
                        {"Base/Materials/Watermill", "Base/Effects", "Effects/StarrySky"});
}

inline WalkScene BelvorenScene()
{
    return CottageScene("BelvorenWallpaper", "Belvoren_values.txt",
                        {"Base/Materials/Watermill", "Base/Effects", "Effects/StarrySky", "Base/Materials/Glimmerholt"});
}

inline WalkScene RimeholtScene()
{
    return CottageScene("RimeholtWallpaper", "Rimeholt_values.txt",
                        {"Base/Materials/Watermill", "Base/Effects", "Base/Materials/Glimmerholt"});
}

inline WalkScene QuillsteadScene()
{
    return CottageScene("QuillsteadWallpaper", "Quillstead_values.txt", {"Base/Materials/Watermill", "Base/Effects"});
}
