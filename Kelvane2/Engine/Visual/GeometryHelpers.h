#pragma once

#include <OgreMatrix4.h>
#include <OgrePrerequisites.h>
#include <OgreVector.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Angles and directions in the scene frame: z is the polar (up) axis, angles
// in radians unless a name says degrees.

// Writes to out the point at distance radius with the given latitude and
// longitude in degrees (latitude 0 and longitude 0 on -Y, longitude 90 on +X,
// latitude 90 on +Z) and returns out.
Ogre::Vector3& SphericalToCartesian(Ogre::Vector3& out, float& latitude, float& longitude, float radius);

// The unit direction of a heading: +X turned by yaw about +Z after pitch about
// +Y. The result lives in a per-thread variable that the thread's next call
// overwrites: copy it at once.
const Ogre::Vector3& YawPitchToDirection(float yaw, float pitch);

// The unit direction (cos pitch cos yaw, cos pitch sin yaw, -sin pitch): +X
// turned by pitch about +Y, then by yaw about +Z. Returned by value.
Ogre::Vector3 MakeYawPitchOrientation(float yaw, float pitch);

// The yaw of direction about axis, measured from reference to the opposite of
// direction's part across axis, and its pitch out of that plane. Unless
// direction is parallel to axis (yaw 0, pitch +-pi/2, nothing else written),
// axis and reference are overwritten with the frame the pitch was measured in.
void DirectionToYawPitch(const Ogre::Vector3& direction, Ogre::Vector3& axis, Ogre::Vector3& reference, float& yaw,
                         float& pitch);

// The angle from a to b: in [0, pi], or with useSign in [-pi, pi], positive for
// a counter-clockwise turn about +Z.
float SignedAngleBetween(const Ogre::Vector3& a, const Ogre::Vector3& b, bool useSign);

// Copies the triangles of a mesh into two new arrays, which the caller releases
// with delete[]: the positions of all sub-meshes transformed by transform (the
// shared vertex data once, where its first user stands) and their indices as
// 32-bit values into that array, whole triangles only. Returns the number of
// sub-meshes.
size_t GetMeshInformation(const Ogre::MeshPtr& mesh, size_t& vertexCount, Ogre::Vector3*& vertices,
                          size_t& indexCount, uint32_t*& indices, const Ogre::Matrix4& transform);

// Gives every sub-entity of the first scene manager that shows a material of
// this name the material of that name again, so that a material removed and
// re-created under the same name reaches the entities that used the old one.
void ReassignMaterialToEntities(const std::string& materialName);

// GetMeshInformation into vectors, resized to the counts.
void GetMeshVerticesAndIndices(const Ogre::MeshPtr& mesh, std::vector<Ogre::Vector3>& vertices,
                               std::vector<uint32_t>& indices, const Ogre::Matrix4& transform);
