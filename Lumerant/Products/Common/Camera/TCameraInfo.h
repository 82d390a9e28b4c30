#pragma once

namespace Ogre
{
class Camera;
}
class NodeObject;

// One scene camera of the camera control: its flight (the node animation of
// its parent node), how fast and how long it is shown, and its place in the
// camera groups.
struct TCameraInfo
{
    enum Kind
    {
        Normal = 0,
        Static = 1,
        Cycled = 2,
        Reversive = 3
    };

    Ogre::Camera* camera = nullptr;
    // The object of the camera's parent node; null when the camera does not fly.
    NodeObject* nodeObject = nullptr;
    // Playback speed of the flight while the camera is shown.
    float speed = 1.0f;
    // Seconds the camera is shown.
    float cycleTime = 0.0f;
    // Counted from 1.
    int group = 0;
    int useCount = 0;
    int kind = Normal;
    // Reversive cameras: the direction proposed for the next showing.
    bool forward = true;
};
