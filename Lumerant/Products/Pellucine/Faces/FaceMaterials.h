#pragma once

#include <OgreColourValue.h>
#include <OgrePrerequisites.h>

#include <string>

namespace Pellucine3D
{
// Sets a fragment-program constant in every pass of technique 0 of the
// named material whose program declares it. A failure while setting is
// logged with the parameter, the material, the technique and the pass;
// the next pass goes on.
void SetFragmentProgramParameter(const std::string& materialName, const std::string& parameterName, float value);
// The same for the vertex programs of every pass of every technique.
void SetVertexProgramParameter(const std::string& materialName, const std::string& parameterName, float value);

// The texture unit "Diffuse" of pass 0 of the best technique modulates the
// texture's alpha by a manual alpha; the programs read the same value as
// their "opacity". Nothing for a null material.
void SetDiffuseUnitAlpha(const Ogre::MaterialPtr& material, float alpha);

// The diffuse colour of pass 0 of the best technique of every sub-entity
// of every entity on the node.
void SetNodePassDiffuse(Ogre::SceneNode* node, const Ogre::ColourValue& colour);
// The diffuse colour of every pass of every technique of those materials.
void SetNodeMaterialDiffuse(Ogre::SceneNode* node, const Ogre::ColourValue& colour);

// The self-illumination colour of the first pass of the best technique of
// the material of the first sub-entity of the node's first entity; white
// when the node has none.
Ogre::ColourValue NodeSelfIllumination(Ogre::SceneNode* node);

// The horizontal scroll of a node's digit strip: texture unit 0 of pass 0
// of technique 0 of its first entity's first sub-entity's material.
void SetNodeDigitScroll(Ogre::SceneNode* node, unsigned digit);
}
