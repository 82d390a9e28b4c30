#pragma once

#include <TestPaths.h>

#include <Scene.pb.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

// Reads a scene file, lets change edit it and writes it back; false when
// the file cannot be read.
inline bool RewriteSceneFile(const std::string& path, const std::function<void(ScenePack::Scene&)>& change)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ScenePack::Scene scene;
    if (!in || !scene.ParseFromString(bytes))
        return false;
    change(scene);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << scene.SerializeAsString();
    return true;
}

// A copy of a scene kit in a new temporary folder whose scene file (a path in
// the kit) lacks the named top-level objects and which lacks the named files.
inline std::string CopyKitWithout(const std::string& kitFolder, const std::string& sceneFile,
                                  const std::set<std::string>& objects, const std::set<std::string>& files = {})
{
    const std::string kit = TestPaths::MakeTempDir("KitWithout");
    std::filesystem::copy(kitFolder, kit,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    RewriteSceneFile(kit + "/" + sceneFile, [&objects](ScenePack::Scene& scene) {
        auto* nodes = scene.mutable_geomobject();
        nodes->erase(std::remove_if(nodes->begin(), nodes->end(),
                                    [&](const ScenePack::GeomObject& node) { return objects.count(node.object().name()); }),
                     nodes->end());
    });
    for (const std::string& file : files)
        std::filesystem::remove(kit + "/" + file);
    return kit;
}

// Rewrites the values file of a kit copy: each line of values ("key value")
// replaces the key's line (or is added), a key alone takes its line out.
inline void SetKitValues(const std::string& kit, const std::vector<std::string>& values,
                         const std::string& valuesFile = "values.txt")
{
    const auto keyOf = [](const std::string& line) { return line.substr(0, line.find(' ')); };
    std::vector<std::string> lines;
    {
        std::ifstream in(kit + "/" + valuesFile);
        for (std::string line; std::getline(in, line);)
        {
            const bool replaced = std::any_of(values.begin(), values.end(),
                                              [&](const std::string& value) { return keyOf(value) == keyOf(line); });
            if (!replaced)
                lines.push_back(line);
        }
    }
    std::ofstream out(kit + "/" + valuesFile, std::ios::trunc);
    for (const std::string& line : lines)
        out << line << "\n";
    for (const std::string& value : values)
        if (value.find(' ') != std::string::npos)
            out << value << "\n";
}
