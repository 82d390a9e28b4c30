// The entry point of the preview video library (PreviewVideoLibrary).
#include "VideoPlayer.h"

extern "C" __attribute__((visibility("default"))) PreviewVideo* CreatePreviewVideoPlayer(QLabel* picture,
                                                                                          QGraphicsView* view)
{
    return new VideoPlayer(picture, view);
}
