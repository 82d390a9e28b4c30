#pragma once

#include <OgrePrerequisites.h>

#include <functional>
#include <string>
#include <vector>

// Calls change with the first pass of every material of the material manager
// whose first pass blends by source alpha over one minus source alpha
// ("alpha_blend"), except the materials named in except (exact,
// case-sensitive); materials without a technique or pass are passed over.
// For a scene that re-blends its alpha-blended materials once it has loaded.
void ForEachAlphaBlendedMaterial(const std::vector<std::string>& except, const std::function<void(Ogre::Pass&)>& change);
