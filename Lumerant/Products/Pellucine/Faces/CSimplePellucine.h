#pragma once

#include "Pellucine/Faces/CGenericClock.h"

#include <OgreMaterial.h>

#include <ctime>
#include <string>
#include <vector>

namespace Pellucine3D
{
// A face whose digits are strips of the ten digits 0..9 side by side: each
// digit node has a material clone of its own whose texture scrolls to the
// digit. The separators blink with the seconds; the am and pm marks show in
// twelve-hour mode only. The LED and TFT faces.
class CSimplePellucine : public CGenericClock
{
public:
    // Positions of the digit nodes.
    enum Digit
    {
        HourTens,
        HourOnes,
        MinuteTens,
        MinuteOnes,
        SecondTens,
        SecondOnes,
        DigitCount
    };

    // Reads the time from the application's local time of the current second.
    explicit CSimplePellucine(const std::tm& localTime);

    void Update() override;
    void SetDigits(Ogre::SceneNode* tens, Ogre::SceneNode* ones, unsigned value) override;
    void ApplyMaterials() override;
    void SetAmPm(bool isAM) override;
    void SetSeparatorsVisible(bool on) override;

    // Clones the material six times ("<name>_clone01".."_clone06"), one per
    // digit position, and applies them.
    void CloneMaterials(const Ogre::MaterialPtr& material);
    // Stores the digit nodes of the pair that starts at tens and applies the materials.
    void SetDigitNodes(Digit tens, Ogre::SceneNode* tensNode, Ogre::SceneNode* onesNode);
    void SetSecondsDigits(Ogre::SceneNode* tens, Ogre::SceneNode* ones) { SetDigitNodes(SecondTens, tens, ones); }

    bool m_TwelveHour = false;
    Ogre::SceneNode* m_AmNode = nullptr;
    Ogre::SceneNode* m_PmNode = nullptr;
    std::vector<Ogre::SceneNode*> m_Separators;

protected:
    // Each digit node gets its material of the same position.
    static void ApplyDigitMaterials(Ogre::SceneNode* const (&nodes)[DigitCount],
                                    const std::vector<Ogre::MaterialPtr>& materials);
    // Six clones of the material named "<name><suffix>01".."06".
    static std::vector<Ogre::MaterialPtr> CloneSix(const Ogre::MaterialPtr& material, const char* suffix);
    void StorePair(Ogre::SceneNode* (&nodes)[DigitCount], Digit tens, Ogre::SceneNode* tensNode,
                   Ogre::SceneNode* onesNode);
    // Puts a number on the pair of digit positions that starts at tens (a
    // face with a second layer puts it on both).
    virtual void ShowNumber(Digit tens, unsigned value);

    const std::tm& m_LocalTime;
    int m_ShownHour = -1;
    int m_ShownMinute = -1;
    int m_ShownSecond = -1;
    Ogre::SceneNode* m_DigitNodes[DigitCount] = {};
    std::vector<Ogre::MaterialPtr> m_DigitMaterials;

private:
    static float EngineSeconds();

    float m_BlinkStart = 0.0f;
};
}
