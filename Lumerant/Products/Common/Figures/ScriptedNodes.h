#pragma once

#include "Common/AnimationScripts/CObjectAnimation.h"

#include <OgrePrerequisites.h>

#include <deque>
#include <string>

// What a scene's scripted figures are: the skinned entities (whole-name
// pattern) that draw with a copy of the skin template under their own
// material's name (an empty template leaves them as they are), the scene
// nodes (pattern) that the script's headers name, and the animation-command
// script.
struct ScriptedNodesSetUp
{
    std::string entityPattern;
    std::string skinTemplate;
    std::string nodePattern;
    std::string scriptFile;
};

// Dresses the figures, makes one entry per matching node (in the order
// found) with the commands the script gives it, rests each node at its
// animation's start time and starts its first command. A missing or broken
// script leaves the figures resting (the file access or the parser logs it).
// The entries stay where they are while the deque grows: the script's map
// holds their addresses. Load thread.
void SetUpScriptedNodes(std::deque<CObjectAnimation>& animations, Ogre::SceneManager* sceneManager,
                        const ScriptedNodesSetUp& setUp);
