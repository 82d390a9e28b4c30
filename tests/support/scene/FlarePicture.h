#pragma once

#include <OgreImage.h>
#include <OgreResourceGroupManager.h>

#include <gtest/gtest.h>

#include <string>

// A lens flare adds its picture's colour to the frame and leaves the alpha
// aside, so its picture must darken to black at the corners and be bright in
// the middle: a picture coloured up to its corners draws a flat square.
inline ::testing::AssertionResult FlarePictureFadesOut(const std::string& picture)
{
    Ogre::Image image;
    image.load(picture, Ogre::RGN_AUTODETECT);
    const Ogre::ColourValue corner = image.getColourAt(0, 0, 0);
    const Ogre::ColourValue middle = image.getColourAt(image.getWidth() / 2, image.getHeight() / 2, 0);
    if (corner.r + corner.g + corner.b > 0.02f)
        return ::testing::AssertionFailure() << picture << " is coloured at its corner: " << corner;
    if (middle.r < 0.3f)
        return ::testing::AssertionFailure() << picture << " is dark in the middle: " << middle;
    return ::testing::AssertionSuccess();
}
