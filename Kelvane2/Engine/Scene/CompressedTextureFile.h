#pragma once

#include <OgreDataStream.h>

#include <cstdint>
#include <string>

// Checks pre-compressed texture files before the engine decodes them, and
// rewrites them in memory without their largest levels.

// The engine's decoders trust what a container's header claims: they allocate
// for it, and the KTX decoder copies each level by the size the file gives.
// Raises the engine's invalid-parameters exception, naming the texture, unless
// the file is one they read whole: for "DDS" and "ATC" (decoded as DDS) a
// pixel format the decoder knows (DXT1 to DXT5, the float formats, or bit
// masks of an engine format), for "KTX" little-endian ETC1, for "ASTC" a 2D
// block footprint; sides of 1 to 65536, a level count the sides allow, and
// the bytes of every face, slice and level in the file. Other extensions pass.
// Leaves the stream at its start.
void CheckContainerFile(const std::string& extension, Ogre::DataStreamPtr stream, const std::string& textureName);

// Rewrites pre-compressed texture files in memory without their largest
// levels. Each returns a new stream that owns a buffer of exactly the new
// file's length. Sizes, counts and offsets of the header are checked against
// the stream; a file that claims more than it holds raises the engine's
// invalid-parameters exception.

// PVR3: raises on a wrong version, a skip count not below the level count or a
// pixel format outside the PVRTC formats 0 to 3.
Ogre::DataStreamPtr removeTopMipMapsFromPVR3(Ogre::DataStreamPtr stream, uint32_t levelsToDrop);

// DDS with DXT or ATC blocks; other files come back as an unchanged copy. The
// last level is never dropped.
Ogre::DataStreamPtr removeTopMipMapsFromDDS(Ogre::DataStreamPtr stream, uint32_t levelsToDrop);

// KTX with ETC1 blocks; null when the file is no usable little-endian KTX file
// or nothing is left to drop.
Ogre::DataStreamPtr removeTopMipMapsFromKTX(Ogre::DataStreamPtr stream, uint32_t levelsToDrop);

// The size of a KTX file, read without moving the stream; false when the
// identifier or the byte order does not fit.
bool readKTXDimensions(Ogre::DataStreamPtr stream, uint32_t& width, uint32_t& height);

// The size of a DDS file with DXT or ATC blocks; false for any other file.
bool readDDSDimensions(Ogre::DataStreamPtr stream, uint32_t& width, uint32_t& height);

// The size of a PVR3 file at the stream's position; false on a wrong version.
bool readPVR3Dimensions(Ogre::DataStreamPtr stream, uint32_t& width, uint32_t& height);
