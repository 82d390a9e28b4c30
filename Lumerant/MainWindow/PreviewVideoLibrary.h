#pragma once

#include <memory>
#include <string>

class PreviewVideo;
class QGraphicsView;
class QLabel;

// The preview videos' media back end (Qt Multimedia with its sound and codec
// libraries) as a library of the program's own beside the program, loaded
// when the first preview plays: the program starts without those libraries.
// The library's entry point is CreatePreviewVideoPlayer; it finds what it
// uses of the program (pictures, download server, analytics) in the program
// itself. GUI thread.
class PreviewVideoLibrary
{
public:
    // The library's file name in the program's folder.
    static const char* const kFileName;

    // A preview on picture and view, neither owned (both must outlive it):
    // the video player of the library in the program's folder, or the picture
    // alone when the library cannot be loaded (logged once).
    static std::unique_ptr<PreviewVideo> Create(QLabel* picture, QGraphicsView* view);
    // The same with the library at path. The first library loaded serves the
    // rest of the process.
    static std::unique_ptr<PreviewVideo> Create(const std::string& path, QLabel* picture, QGraphicsView* view);
};
