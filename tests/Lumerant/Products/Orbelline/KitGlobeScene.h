#pragma once

#include "Orbelline/Scene/OrbellineMapKind.h"
#include "Orbelline/Scene/OrbellineMapStates.h"
#include "Orbelline/Scene/OrbellineSceneLoader.h"

#include <Common/LMBaseApplication.h>
#include <GeometryHelpers.h>
#include <MaterialCloning.h>

#include <OgreCamera.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

// The kit's globe as the globe scene loads it: the continent groups follow
// the map, the packs are loaded for the physical map, and the camera looks
// from the globe's orbit at a place on it.
class KitGlobeScene : public LMBaseApplication
{
public:
    static constexpr float kRadius = 18600.0f;
    static constexpr float kOrbit = 60000.0f;

    bool LoadScene() override
    {
        for (const char* group : {"Africa", "Australia", "Eurasia", "North_America", "S_Am_Euro_Islands",
                                  "Ocean_Poles", "Crimea"})
            mapStates.AddName(group);
        mapStates.Load(Orbelline3D::GetMapKind("Physical"));
        mapStates.SetModeCode(Orbelline3D::GetModeCode("Ondrelle"));
        // Africa's relief draws with the globe's own bump template, which
        // needs no light of the scene's, as the globe puts it in place.
        CloneMaterialDefaultGroup("OrbellineDiffuse-Lightmap-Bump", "Diffuse-Lightmap-Bump");
        Orbelline3D::OrbellineSceneLoader loader;
        loader.SetMapLetter(mapStates.GetMapLetter());
        loader.SetModeCode(mapStates.GetModeCode());
        loader.Load("orbelline.SSS", sceneManager);
        return sceneManager->hasEntity("Ocean01");
    }

    bool InitScene() override
    {
        camera->setNearClipDistance(100.0f);
        camera->setFarClipDistance(4.0f * kOrbit);
        LookAt(5.0f, 20.0f);
        return true;
    }

    // The camera stands in the globe's orbit over a place and looks at it.
    void LookAt(float latitude, float longitude)
    {
        Ogre::Vector3 ground;
        SphericalToCartesian(ground, latitude, longitude, kRadius);
        Ogre::SceneNode* node = camera->getParentSceneNode();
        node->setPosition(ground.normalisedCopy() * kOrbit);
        node->setOrientation(Ogre::Vector3::NEGATIVE_UNIT_Z.getRotationTo(-ground));
    }

    Orbelline3D::OrbellineMapStates mapStates;
};
