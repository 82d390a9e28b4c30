#pragma once

#include "Common/Modifiers/NodeModifierSet.h"

#include <CNoiseRotation.h>
#include <CNoiseTranslation.h>
#include <CTuningControlListener.h>

#include <string>
#include <vector>

// Boats that rock and bob on the water: every boat node gets a noise
// rotation and a noise translation from its pose at set-up, tuned below two
// prefixes ("Frequency.x/y/z", and "Strength.x/y/z", which switches an axis on
// for good once its strength is above 1e-6), and the scene's ".*_waterclip.*"
// objects become depth-only shapes in render queue 51 that keep the water
// (queue 52) out of the hulls: their material is made from a template under
// its own name and draws both faces without colour. The scene makes it a
// member with its application's modifier list and calls Create while it
// sets up; the application applies the modifiers every frame. Scene thread.
class BoatRocking : public CTuningControlListener
{
public:
    struct Setup
    {
        // Whole-name pattern of the boat nodes.
        std::string boats = "Boat01";
        std::string rotationPrefix = "Boat.NoiseRotation.";
        std::string translationPrefix = "Boat.NoiseTranslation.";
        // Each prefix + "Seed." + the node's name sets the start phase of that boat's three axes.
        bool seedPerBoat = false;
        // The material the water-clip objects' materials are made from.
        std::string clipTemplate = "BlackMaterial";
        // Whether a scene without boats sets up its water-clip objects all the same.
        bool clipWithoutBoats = false;

        // The cottages' names: "Boat.Noise.Rotation.", "Boat.Noise.Translation.", "__none__".
        static Setup Cottages();
        // Every "Boat[0-9]+" with its own seeds; the clip objects whether or not boats exist.
        static Setup Vantscroft();
    };

    explicit BoatRocking(NodeModifierSet::ModifierList& applicationList) : m_Modifiers(applicationList) {}

    void Create(Ogre::SceneManager* sceneManager, TuningControl* tuning, const Setup& setup);
    // With the default setup ("Boat01" as in Nightharrow and Elowmere).
    void Create(Ogre::SceneManager* sceneManager, TuningControl* tuning);

    // One of each per boat, in the order the boat nodes were found.
    const std::vector<CNoiseRotation*>& GetRotations() const { return m_Rotations; }
    const std::vector<CNoiseTranslation*>& GetTranslations() const { return m_Translations; }

private:
    void LinkNoise(CNoiseCoord& noise, const std::string& prefix, const std::string& seedName);
    static void SetUpWaterClips(Ogre::SceneManager* sceneManager, const std::string& clipTemplate);

    NodeModifierSet m_Modifiers;
    std::vector<CNoiseRotation*> m_Rotations;
    std::vector<CNoiseTranslation*> m_Translations;
};
