#pragma once

#include <OgrePrerequisites.h>

#include <string>
#include <vector>

class TuningControl;
class WatermillWater;

// How a scene makes one of its entities the reflecting water of
// WatermillWater: which entity, which environment textures, which tuning
// prefix, and which objects the water mirrors (above-water and sky lists) or
// shows below its surface (underwater list). The presets are the scene
// families' variants; a scene takes one, adjusts it (a light of its own, its
// skybox entities) and calls Apply once while it sets up. Scene thread.
struct WaterSetup
{
    struct Pattern
    {
        std::string pattern;
        // Its entities show only through the water.
        bool hidden = false;
    };
    // The patterns of one list: a text file's lines (whole-name expressions,
    // one a line), then the appended patterns.
    struct ObjectList
    {
        // Empty for none. A file that no resource group holds logs one line
        // and lists nothing; a line that is no expression is logged and skipped.
        std::string file;
        std::vector<Pattern> appended;
        // A pattern that begins with it hides its entities. Without it a file
        // line hides them when it is the same text as a hidden appended pattern.
        std::string hidingPrefix;
        // A missing file raises the engine's error of LoadStringsFromFile instead.
        bool required = false;
    };

    // Both environment textures (the detail levels share it) unless the
    // level texture exists in a resource group.
    std::string environmentTexture = "EnvironmentWater.dds";
    std::string levelEnvironmentTexture;
    std::string entityName = "Water_01";
    std::string tuningPrefix = "Water";
    // The water's specular light; or the scene manager's first light (by name).
    Ogre::Light* light = nullptr;
    bool firstSceneLight = false;
    ObjectList underwater;
    ObjectList abovewater;
    // Above-water entities whose whole name matches go to the sky list
    // instead, fog-free on their first pass when skyFogOff is set.
    std::string abovewaterSkyPattern;
    bool skyFogOff = false;
    // Only entities found through a hidden appended pattern may go to the
    // sky; those of the file's lines and of the visible patterns stay above water.
    bool skyFromHiddenOnly = false;
    // Appended to the sky list (a scene's skybox entities).
    std::vector<Ogre::Entity*> skyObjects;
    // Loads "WaterReflections.SSS": its entities show only in the reflection,
    // "Reflection_Skybox01" fog-free in the sky list, the others in the
    // above-water list.
    bool reflectionsPack = false;
    // Clamps the texture addressing of the pack's "Reflection_Panorama*" entities.
    bool clampPanoramas = false;

    // The town: "Water_01", "Underwater.*" and "Abovewater_.*" appended hidden, the reflections pack.
    static WaterSetup Town();
    // The gardens: "Water01" with "Environment.dds" and the two files alone.
    static WaterSetup Gardens();
    // The low-detail rivers: "Water_low01", "..._low.txt" files, "Underwater_low.*" hidden, the pack.
    static WaterSetup Nightharrow();
    static WaterSetup Elowmere();
    // The cottages: "Water01", "Environment.dds", "bb2.*_Halo.*" mirrored as well.
    static WaterSetup Cottages();
    // The cottages' with the first light, "Underwater_.*" and "Abovewater_.*"
    // hidden (the latter's skyboxes to the sky) and the ducks, swans and birds mirrored.
    static WaterSetup Quillstead();
    // "Water01", the first light, "Underwater_.*" and "Reflection_.*" hiding by prefix, the pack.
    static WaterSetup Vantscroft();
    // "Water_low_01" tuned as "Water.Low", the first light, the required
    // "..._low.txt" files with the "(all|low)" patterns hidden.
    static WaterSetup Cairnfell();

    // A watermill's "Water_<level>01" ("high" or "low"), tuned as "Water":
    // "Environment.dds", below the highest detail "Environment_<level>01.dds"
    // where it exists, and the required "UnderwaterObjects_<level>.txt" and
    // "AbovewaterObjects_<level>.txt" with "Underwater_<level>.*" and
    // "Abovewater_<level>.*" appended hidden.
    static WaterSetup Watermill(const std::string& level);

    // Sets the water up (textures, render queue 52, material "Water",
    // light, Initialize) and fills its lists. Without the entity it logs
    // "Error: object <name> not found." and answers false with nothing done.
    bool Apply(WatermillWater& water, Ogre::SceneManager* sceneManager, Ogre::Camera* camera,
               TuningControl* tuning) const;

private:
    void Fill(std::vector<Ogre::Entity*>& list, const ObjectList& rules, Ogre::SceneManager* sceneManager,
              std::vector<Ogre::Entity*>* sky) const;
    static void LoadReflections(WatermillWater& water, Ogre::SceneManager* sceneManager, bool clampPanoramas);
};
