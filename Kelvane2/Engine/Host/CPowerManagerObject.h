#pragma once

// What an animated object tells the power policy: whether it changes the
// picture now, and whether it keeps things moving continuously.
class CPowerManagerObject
{
public:
    virtual ~CPowerManagerObject() = default;

    virtual bool IsAnimating() = 0;
    virtual bool HasMovingObjects() = 0;
};
