#include "Tickerand/Clock/GlowingDigits.h"

#include <PerlinNoise.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

namespace Tickerand3D
{
namespace
{
// Noise units per second of the glow's flicker.
const double kFlickerRate = 0.8;
}

float GlowingDigits::Opacity(int digit, float time)
{
    return static_cast<float>((PerlinNoise(digit, 0.0, kFlickerRate * time) + 1.0) * 0.5);
}

void GlowingDigits::SetUp(Ogre::SceneManager* sceneManager)
{
    for (int digit = 1; digit <= kDigits; ++digit)
        m_glows[digit - 1] = sceneManager->getEntity(FormatString("Cifra_glow%02u", static_cast<unsigned>(digit)));
}

void GlowingDigits::Update(float now)
{
    for (int digit = 1; digit <= kDigits; ++digit)
    {
        const float opacity = Opacity(digit, now);
        Ogre::Pass* pass = m_glows[digit - 1]->getSubEntity(0)->getMaterial()->getTechnique(0)->getPass(0);
        pass->getTextureUnitState(0)->setAlphaOperation(Ogre::LBX_SOURCE1, Ogre::LBS_MANUAL, Ogre::LBS_CURRENT,
                                                       opacity, 1.0f, 0.0f);
        if (pass->hasFragmentProgram())
            SetNamedConstantIfExists(pass->getFragmentProgramParameters(), "opacity", opacity);
    }
}
}
