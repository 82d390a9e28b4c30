#include "ProgramWrittenBuffers.h"

#include <OgreHardwareBuffer.h>
#include <OgreHardwareVertexBuffer.h>
#include <OgreVertexIndexData.h>

bool WrittenByTheProgram(int usage)
{
    return (usage & Ogre::HBU_CPU_ONLY) != 0;
}

bool VerticesWrittenByTheProgram(const Ogre::VertexData* vertices)
{
    if (!vertices)
        return false;
    for (const auto& binding : vertices->vertexBufferBinding->getBindings())
    {
        if (binding.second && WrittenByTheProgram(binding.second->getUsage()))
            return true;
    }
    return false;
}
