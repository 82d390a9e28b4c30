#include "PreviewVideoLibrary.h"

#include "PreviewPicture.h"
#include "PreviewVideo.h"

#include <InstallLayout.h>
#include <RuntimeLibrary.h>

#include <QDebug>

#include <dlfcn.h>

namespace
{
struct PreviewVideoEntries
{
    PreviewVideo* (*createPlayer)(QLabel* picture, QGraphicsView* view) = nullptr;
};

bool BindEntries(void* library, PreviewVideoEntries& entries)
{
    return RuntimeLibrary::Bind(library, "CreatePreviewVideoPlayer", entries.createPlayer);
}
}

const char* const PreviewVideoLibrary::kFileName = "LumerantPreviewVideo.so";

std::unique_ptr<PreviewVideo> PreviewVideoLibrary::Create(QLabel* picture, QGraphicsView* view)
{
    return Create(InstallLayout::Locate(InstallLayout::Place::Libraries, kFileName).string(), picture, view);
}

std::unique_ptr<PreviewVideo> PreviewVideoLibrary::Create(const std::string& path, QLabel* picture,
                                                          QGraphicsView* view)
{
    if (const PreviewVideoEntries* entries = RuntimeLibrary::Load(path.c_str(), &BindEntries))
        return std::unique_ptr<PreviewVideo>(entries->createPlayer(picture, view));
    static bool s_reported = false;
    if (!s_reported)
    {
        const char* reason = dlerror();
        qDebug() << "PreviewVideoLibrary" << ":" << "No preview videos:" << (reason ? reason : path.c_str());
        s_reported = true;
    }
    return std::make_unique<PreviewPicture>(picture, view);
}
