#pragma once

#include <SceneFileBuilder.h>

#include <array>
#include <string>

// The low-poly pieces of a woodland walk, each added to a scene file as a
// node with its mesh (z up, units of the scene). Materials are named by the
// caller; WoodlandPieces::AddMaterials adds those the pieces expect.
namespace WoodlandPieces
{
using Vec = std::array<float, 3>;

// The materials: "Grass 01", "Path 01", "Water 01", "Bark 01", "Oak leaves 01",
// "Bush 01" (alpha-blended), "Panorama 01", "Lamp 01", "Lamp halo 01",
// "Fader_Mist 01" (alpha-blended), "Leaf 01", "Ray 01", "Bullfinch 01",
// "Squirrel 01", "Deer 01", "Heather 01".
void AddMaterials(SceneFileBuilder& builder);

// A square of ground of half side half at height z.
void AddGround(SceneFileBuilder& builder, const std::string& name, const std::string& material, float half, float z = 0);
// A strip of the ground from a to b (x, y), of the given width, a little above it.
void AddStrip(SceneFileBuilder& builder, const std::string& name, const std::string& material,
              const std::array<float, 2>& a, const std::array<float, 2>& b, float width);
// An oak: a trunk node "<name>" and its crown "<name>_crown" of three
// spheres drawn with the leaves material; answers the crown's height above
// the ground.
float AddOak(SceneFileBuilder& builder, const std::string& name, float x, float y, float size,
             const std::string& leaves = "Oak leaves 01");
// A rounded bush.
void AddBush(SceneFileBuilder& builder, const std::string& name, float x, float y, float radius);
// The ridge of the distant hills across one repeat of a panorama picture (u in 0..1): how far down the
// picture, from 0 at its top to 1 at its bottom, the hills begin.
float HillsRidge(float u);
// Distant hills all around, seen from within: a band of the panorama picture from below the ground up
// to height, its upper edge cut along the ridge, so that only the hills of the picture are drawn.
void AddPanorama(SceneFileBuilder& builder, const std::string& name, float radius, float height,
                 float (*ridge)(float u) = HillsRidge);
// A lamp post with its halo billboard "<halo>" at the lamp.
void AddLamp(SceneFileBuilder& builder, const std::string& post, const std::string& halo, float x, float y);
// A low sheet of mist drawn with the fader's material.
void AddMist(SceneFileBuilder& builder, const std::string& name, float x, float y, float width);
// A leaf model on a node of its own name.
void AddLeaf(SceneFileBuilder& builder, const std::string& name, const Vec& at);
// A sun-ray billboard standing at a place, of a height.
void AddRay(SceneFileBuilder& builder, const std::string& name, float x, float y, float height);
// A bullfinch sitting on a branch, a squirrel, a deer.
void AddBullfinch(SceneFileBuilder& builder, const std::string& name, const Vec& at);
void AddSquirrel(SceneFileBuilder& builder, const std::string& name, const Vec& at);
void AddDeer(SceneFileBuilder& builder, const std::string& name, float x, float y, float heading);
// A fir: a trunk and three stacked cones of needles, standing on the ground at height z.
void AddFir(SceneFileBuilder& builder, const std::string& name, float x, float y, float size,
            const std::string& material, float z = 0);
// The walker's camera at eye looking at target.
void AddCamera(SceneFileBuilder& builder, const std::string& name, const Vec& eye, const Vec& target);
// The sky around the scene: "Skybox01", a box of a sky picture ("sky.png",
// or the dimmer "sky_glow.png" for a scene whose glow brightens its sky).
bool WriteSkybox(const std::string& path, const std::string& picture = "sky.png");
}
