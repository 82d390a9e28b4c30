#pragma once

#include <OgrePrerequisites.h>

#include <string>
#include <vector>

class TuningControl;
class Waterfall;

// How a scene gives its falling water and foam their animated look with
// Waterfall: the scene's own templates copied over the shared material names,
// program defines, the surfaces with their tuning prefixes, and the objects
// seen through the water (a text file's patterns, which stay visible, and
// one pattern whose entities show only through it). The scene fills the
// record and calls Apply once while it sets up. Scene thread.
struct WaterfallSetup
{
    // CloneMaterial(source, target): e.g. a scene's foam over "WaterfallFoam".
    struct MaterialCopy
    {
        std::string source;
        std::string target;
    };
    // AddProgramDefinesToMaterials(materials, defines).
    struct Defines
    {
        std::string materials;
        std::string defines;
    };
    struct Surface
    {
        std::string entity;
        std::string prefix;
    };
    struct Foam
    {
        std::string entity;
        std::string prefix;
        // "WaterfallFoam" (depth-tested) or "WaterfallFoamNoDepth".
        bool withDepth = false;
    };

    std::vector<MaterialCopy> templateCopies;
    std::vector<Defines> defines;
    Ogre::Light* light = nullptr;
    bool lightBoost = true;
    // Empty for none.
    std::string environmentTexture;
    std::vector<Surface> surfaces;
    std::vector<Foam> foams;
    // One pattern a line, empty for none; a missing file logs one line.
    std::string underwaterFile;
    std::string hiddenPattern;

    // In this order: copies, defines, Init, light, environment texture,
    // surfaces, foams, the file's objects, the hidden pattern's objects.
    void Apply(Waterfall& waterfall, Ogre::SceneManager* sceneManager, TuningControl* tuning) const;
};
