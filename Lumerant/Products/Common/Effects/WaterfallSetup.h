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
    // Of the surfaces (priority 100) and foams (110); 0 keeps the waterfall's own.
    Ogre::uint8 renderQueueGroup = 0;
    std::vector<Surface> surfaces;
    std::vector<Foam> foams;
    // One pattern a line, empty for none; a missing file logs one line.
    std::string underwaterFile;
    // A missing underwaterFile raises the engine's error of LoadStringsFromFile instead.
    bool underwaterRequired = false;
    // Read instead when no resource group holds underwaterFile; empty for none.
    std::string underwaterFallbackFile;
    std::string hiddenPattern;

    // The river valleys' falls: the foam templates of "Resources/Base/Materials/Watermill"
    // ("WaterfallFoamElowmere" and its "NoDepth" twin) over the shared names,
    // "Water_middle01" with its foams "Water_middle_foam01" (depth-tested),
    // "Water_middle_foam02" and "Waterfall_foam01", "Underwater.txt" and the
    // hidden "Underwater_middle.*".
    static WaterfallSetup Elowmere();
    // The watermills' falls in queue 59: "Water_middle01" with its foam and
    // "Waterfall01", "Waterfall02" with "Waterfall_foam01" (both foams
    // depth-tested), "Underwater.txt" (else "UnderwaterObjects_middle.txt")
    // and the hidden "Underwater_middle.*".
    static WaterfallSetup Watermill();
    // The snowy valley's fall: "REFRACTION_FADE=1" on "WaterfallAlpha",
    // "Water_high_01" tuned as "Water.High." with its foams "Water_high_foam_01"
    // ("Foam.High.") and "Water_low_foam_01" ("Foam.Low."), neither
    // depth-tested, the required "UnderwaterObjects_high.txt" and the hidden
    // "Underwater_high.*"; the light (the scene's first) without the boost.
    static WaterfallSetup Cairnfell();

    // In this order: copies, defines, Init, light, environment texture,
    // surfaces, foams, the file's objects, the hidden pattern's objects.
    void Apply(Waterfall& waterfall, Ogre::SceneManager* sceneManager, TuningControl* tuning) const;
};
