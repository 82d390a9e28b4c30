#pragma once

#include <OgreCommon.h>
#include <OgrePrerequisites.h>

// Draws a render target's viewport again within a pixel area only: the area
// cleared as the viewport clears (its buffers, background and depth), then
// the viewport drawn with a scissor round the area, so that the pixels
// outside keep what they hold. The clearing leaves a viewport of its own,
// not updated with the target, on the target for the next time. Render thread.
class AreaRedraw
{
public:
    // The area in the viewport's pixels, rows from the top; it must not be empty.
    static void Draw(Ogre::Viewport* viewport, const Ogre::Rect& area);
    // Clears the buffers of the viewport's target within the area (the
    // viewport's pixels, rows from the top) to the colour and depth; returns
    // the pixels cleared. The render system is left on the viewport.
    static Ogre::Rect Clear(Ogre::Viewport* viewport, const Ogre::Rect& area, unsigned buffers,
                            const Ogre::ColourValue& colour, float depth);
};
