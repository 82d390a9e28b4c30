#pragma once

#include <OgrePrerequisites.h>

// Buffers that the program writes while it runs (dynamic ones: software
// skinning, particles, geometry made by hand), whose contents cannot be told
// from their identity: a picture drawn from them may differ from frame to frame.

// A buffer or texture made with this usage.
bool WrittenByTheProgram(int usage);
// Some vertex buffer bound to the data is; false without data.
bool VerticesWrittenByTheProgram(const Ogre::VertexData* vertices);
