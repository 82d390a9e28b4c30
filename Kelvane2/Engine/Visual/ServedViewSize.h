#pragma once

#include <OgrePrerequisites.h>

// The pixel size of the picture that a camera's frame fills: the largest
// viewport of a render window that shows the camera, or, when no window shows
// it (a camera that draws only into textures), the largest viewport of any
// render window. Offscreen pictures that the frame samples in screen space
// take this size, so that they cost what the window shows. Zero without any
// render window. Render thread; allocates nothing.
struct ServedViewSize
{
    unsigned width = 0;
    unsigned height = 0;

    static ServedViewSize Of(const Ogre::Camera* camera);

    // A texture side as asked, but no larger than the smallest power of two
    // that covers the longer side of the picture: more is not worth drawing
    // for it. As asked for a zero size, and when the side asked is no power
    // of two.
    unsigned FitSide(unsigned asked) const;

    // The asked size cut down to this one on each side; the asked size
    // itself when there is no window (zero).
    ServedViewSize Fit(unsigned askedWidth, unsigned askedHeight) const;
};
