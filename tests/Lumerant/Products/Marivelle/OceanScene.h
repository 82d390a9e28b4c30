#pragma once

#include "UnitsScene.h"

#include <OgreGpuProgramParams.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>

#include <string>
#include <vector>

// The kit's open water: the units' scene with "Ocean.SSS" (the surface, the
// light shaft, the school fish and the caustic camera) loaded after it; the
// camera a little below the middle of the water, looking along +y and up.
inline std::unique_ptr<SceneHarness> LoadOceanScene(UnitsScene* scene,
                                                    SceneHarnessOptions options = SceneHarnessOptions())
{
    scene->extraFiles.push_back("Ocean.SSS");
    std::function<void()> own = scene->onCreated;
    scene->onCreated = [scene, own]() {
        if (scene->camera->isAttached())
            scene->camera->detachFromParent();
        Ogre::SceneNode* viewer = scene->sceneManager->getRootSceneNode()->createChildSceneNode(
            "OceanViewer", Ogre::Vector3(0.0f, -260.0f, -40.0f));
        viewer->attachObject(scene->camera);
        viewer->setFixedYawAxis(true, Ogre::Vector3::UNIT_Z);
        viewer->lookAt(Ogre::Vector3(0.0f, 200.0f, 90.0f), Ogre::Node::TS_WORLD);
        if (own)
            own();
    };
    return LoadUnitsScene(scene, options);
}

// The first pass of a material's first technique.
inline Ogre::Pass* FirstPassOf(const Ogre::MaterialPtr& material)
{
    return material->getTechniques().at(0)->getPasses().at(0);
}

// count floats of a program constant.
inline std::vector<float> ConstantValues(const Ogre::GpuProgramParametersSharedPtr& parameters,
                                         const std::string& name, size_t count = 4)
{
    const float* values = parameters->getFloatPointer(parameters->getConstantDefinition(name).physicalIndex);
    return std::vector<float>(values, values + count);
}
