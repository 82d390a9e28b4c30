#pragma once

#include "PSProduct.h"

// A scene's preview on a picture label and a video view lying on top of each
// other: the still picture at once, the looping preview video in its place
// once it plays. The media back end is a library of its own, loaded with the
// first preview rather than when the program starts (PreviewVideoLibrary).
// GUI thread.
class PreviewVideo
{
public:
    virtual ~PreviewVideo() = default;

    // Shows the product's picture and starts its preview video (hd: the high
    // quality one), or goes on with it when it is the one already loaded.
    virtual void Play(const PSProductPtr& product, bool hd) = 0;
};
