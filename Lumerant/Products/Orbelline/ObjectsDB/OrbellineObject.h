#pragma once

#include <OgreVector.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Ogre
{
class Billboard;
}

namespace Orbelline3D
{
class COrbellineObjectsGroup;
struct WeatherPlace;

// One labelled object of the globe or the sky as its caption shows it. The
// objects database fills the first part (CObjectsDB::GetOrbellineObject);
// the objects groups keep the rest up to date frame by frame.
struct OrbellineObject
{
    // The caption key, also the name of a scene object linked to the object.
    std::string name;
    // Where it lies in globe space.
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    Ogre::Vector3 captionAnchor = Ogre::Vector3::ZERO;
    std::wstring label;
    Ogre::Billboard* pointBillboard = nullptr;
    WeatherPlace* weatherPlace = nullptr;
    // Shown only when the group's update asks for the extra captions.
    bool extra = false;
    bool flip = false;
    bool secondRange = false;
    bool individualParameters = false;
    // The object's size among those of its type, 0..1.
    float relativeSize = 0.0f;
    bool hasPoint = false;
    bool hasCaption = false;
    // Set by the globe scene for objects shown by their caption alone (no point).
    bool captionOnly = false;
    int32_t objectID = 0;
    int32_t customProperty = 0;
    float screenX = 0.0f;
    float screenY = 0.0f;
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
    bool placed = false;
    uint32_t displayMask = 1;
    bool captionCovered = false;
    bool weatherLabelCovered = false;
    float alpha = 0.0f;
    float captionCoverAlpha = 0.0f;
    float weatherCoverAlpha = 0.0f;
    float captionShiftFactor = 1.0f;
    uint32_t captionBatch = 0;
    uint32_t captionIndex = 0;
    COrbellineObjectsGroup* ownerGroup = nullptr;
    std::vector<OrbellineObject*> neighbours;
};
}
