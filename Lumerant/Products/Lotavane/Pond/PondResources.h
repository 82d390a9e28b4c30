#pragma once

#include <OgreMaterial.h>

#include <string>
#include <vector>

namespace Ogre
{
class Entity;
class SceneManager;
class SceneNode;
}

// The engine work of loading and unloading whole ponds while the scene runs
// and of dressing a few materials by hand. No state.
namespace Lotavane3D
{
// Every entity attached to the node and, depth first, to its children.
void CollectEntities(Ogre::SceneNode* node, std::vector<Ogre::Entity*>& entities);
// The node and all nodes below it, in pre-order.
void CollectNodes(Ogre::SceneNode* node, std::vector<Ogre::SceneNode*>& nodes);
// Sets the float4 (1, a, b, c) when the vertex program of the material's
// first pass declares the constant; otherwise nothing.
void SetVertexConstant4(const std::string& material, const std::string& constant, float a, float b, float c);
// Sets the texture of the named unit of the best technique's first pass, when there is one.
void SetTextureUnitTexture(Ogre::MaterialPtr material, const std::string& unit, const std::string& texture);
// Unloads and removes the material's textures but the caustic projector's own.
void UnloadMaterialTextures(const Ogre::MaterialPtr& material);
void UnloadMaterial(const Ogre::MaterialPtr& material);
// Frees what the node's entities brought in (materials, textures, meshes),
// destroys its objects and then the node. Children are not visited.
void DestroyNodeContent(Ogre::SceneNode* node);
// Hides the koi's obstacle boxes: every entity whose name begins with "Bbox".
void HideBoundingBoxes(Ogre::SceneManager* scene);
}
