// Pictures one catalogue scene: its scene picture, thumbnail and preview
// videos, into the output folder (see ScenePictureMaker), at the moment the
// moments table gives it. scripts/make-scene-pictures.sh runs it for every
// scene under a virtual X server.

#include "PreviewMoments.h"
#include "ScenePictureMaker.h"

#include "Lumerant/TestSupport/CatalogueEntry.h"
#include "Lumerant/TestSupport/LumerantTestApp.h"

#include <HostTestTools.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 5)
    {
        std::cerr << "usage: ScenePictures <Wallpapers.plist> <PreviewMoments.txt> <catalogue code> <output folder>\n";
        return 2;
    }
    try
    {
        const std::filesystem::path output = std::filesystem::absolute(argv[4]);
        std::ifstream table(argv[2]);
        if (!table)
            throw std::runtime_error(std::string("cannot open the moments table ") + argv[2]);
        const PreviewMoments moments = PreviewMoments::Read(table, argv[2]);
        const int code = std::atoi(argv[3]);
        if (code <= 0 || std::to_string(code) != argv[3])
            throw std::runtime_error(std::string("the catalogue code \"") + argv[3] + "\" is not a positive number");
        const CatalogueEntry entry = CatalogueEntry::Find(std::filesystem::absolute(argv[1]).string(), code);

        // Fresh settings and a working folder laid out as the program's.
        LumerantTestApp application("scene-pictures");
        LinkTestResources(application.WorkDir().toStdString());
        ScenePictureMaker maker(output);
        if (!maker.Make(entry, moments.For(code)))
        {
            std::cerr << entry.name << " (" << code << "): " << maker.Error() << "\n";
            return 1;
        }
    }
    catch (const std::exception& error)
    {
        std::cerr << "ScenePictures: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
