#pragma once

#include <SceneFileBuilder.h>

#include <string>

// A small school fish for instanced drawing: an oval body two units long
// facing −y, narrow across (x), deeper than wide, tapering into a forked
// tail, with a dorsal fin; position, normal and its one texture set twice
// (u around the body, 0 on the back; v along it from the snout).
namespace SchoolFish
{
void Add(SceneFileBuilder& builder, const std::string& name, const std::string& material,
         const SceneFileBuilder::Matrix& placement);
}
