#include "Nightharrow/Props/SwingingLanterns.h"

#include "Common/Modifiers/NoiseStrength.h"

#include <OgreSceneManager.h>

#include <cstdio>

namespace Nightharrow3D
{
void SwingingLanterns::Create(Ogre::SceneManager* sceneManager, TuningControl* tuning)
{
    SetTuningControl(tuning);
    for (unsigned number = 1;; ++number)
    {
        char name[40];
        std::snprintf(name, sizeof(name), "Lantern_noise_dummy_%02u", number);
        if (!sceneManager->hasSceneNode(name))
            break;
        CNoiseRotation& swing = m_Modifiers.Add<CNoiseRotation>(sceneManager->getSceneNode(name));
        char prefix[48];
        std::snprintf(prefix, sizeof(prefix), "Lanterns.NoiseRotation.%02u.", number);
        LinkNoiseFrequencyAndStrength(*this, swing, prefix);
        m_Rotations.push_back(&swing);
    }
}
}
