#pragma once

#include <FontBytes.h>
#include <GLRenderRoot.h>
#include <TestPaths.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Gives the render root the kit's text materials and their programs, with
// further files of the kit (paths in the kit's folder) beside them.
inline void AddTextMaterials(GLRenderRoot& render, const std::vector<std::string>& kitFiles = {})
{
    const std::string folder = TestPaths::MakeTempDir("TextMaterials");
    const std::string kit = TestPaths::BinDir() + "/Resources/OrbellineLite/";
    std::vector<std::string> files = kitFiles;
    for (const char* file : {"OrbellineText.material", "OrbellineText3D.vert", "OrbellineText3DFog.vert",
                             "OrbellineCaption.vert", "OrbellineTextMain.frag", "OrbellineTextFog.frag",
                             "OrbellineTextShadow.frag", "OrbellinePoint.vert"})
        files.push_back(std::string("Materials/") + file);
    for (const std::string& file : files)
        std::filesystem::copy_file(kit + file, folder + "/" + std::filesystem::path(file).filename().string());
    render.AddFolder(folder);
}

// A font of line height 20 whose glyphs for the codes are solid blocks 10
// units wide and 20 high that advance by 10.
inline FontBytes BlockFont(const std::u16string& codes)
{
    FontBytes bytes(20, 64, 64);
    for (char16_t code : codes)
        bytes.Glyph({static_cast<uint16_t>(code), 0, 0, 0, 0, 10, 20, 10});
    return bytes;
}
