#include "ScenePictureMaker.h"

#include "FrameContent.h"
#include "PreviewVideo.h"

#include "Lumerant/TestSupport/CatalogueScene.h"

#include <SceneHarness.h>

#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>

namespace
{
// The day every scene is pictured on: midsummer, at noon unless its moment names a time.
std::chrono::system_clock::time_point PictureDate(const PreviewMoment& moment)
{
    const int minutes = moment.minuteOfDay < 0 ? 12 * 60 : moment.minuteOfDay;
    return UtcTime(2026, 6, 21, minutes / 60, minutes % 60);
}

int Frames(double seconds)
{
    return static_cast<int>(std::lround(seconds * PreviewVideo::kFramesPerSecond));
}
}

ScenePictureMaker::ScenePictureMaker(std::filesystem::path output)
    : m_Output(std::move(output))
{
}

bool ScenePictureMaker::Make(const CatalogueEntry& entry, const PreviewMoment& moment)
{
    SceneHarnessOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.step = 1.0f / PreviewVideo::kFramesPerSecond;
    options.date = PictureDate(moment);
    options.advanceDate = true;
    CatalogueScene scene;
    if (!scene.Load(entry, options))
        return Fail(scene.Error());
    SceneHarness& harness = scene.Harness();

    harness.Frame(std::max(1, Frames(moment.seconds)));
    bool made = WritePictures(entry, harness.Pixels());
    if (made)
    {
        const std::filesystem::path videos = m_Output / "Videos";
        std::filesystem::create_directories(videos / "hd");
        PreviewVideo video;
        made = video.Start(kWidth, kHeight, (videos / entry.VideoFileName()).string(),
                           (videos / "hd" / entry.VideoFileName()).string());
        for (int frame = 0; made && frame < Frames(kVideoSeconds); ++frame)
        {
            if (frame > 0)
                harness.Frame();
            made = video.Add(harness.Pixels());
        }
        made = video.Finish() && made;
        if (!made)
            Fail("the preview video: " + video.Error());
    }
    for (const std::string& line : harness.Log().LinesStartingWith("Exception:"))
        made = Fail(line);
    return made;
}

bool ScenePictureMaker::WritePictures(const CatalogueEntry& entry, const std::vector<uint8_t>& pixels)
{
    if (pixels.size() != static_cast<size_t>(kWidth) * kHeight * 4 || !FrameContent::ShowsAPicture(pixels))
        return Fail("the scene shows nothing at its moment");
    const QImage frame =
        QImage(pixels.data(), kWidth, kHeight, kWidth * 4, QImage::Format_RGBA8888).convertToFormat(QImage::Format_RGB888);
    const std::filesystem::path pictures = m_Output / "Pictures";
    std::filesystem::create_directories(pictures);
    const struct
    {
        std::string file;
        QSize size;
    } outputs[] = {{entry.image + ".jpg", QSize(760, 428)}, {entry.thumbnail + "@2x.jpg", QSize(400, 226)}};
    for (const auto& output : outputs)
    {
        const QImage picture = frame.scaled(output.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!picture.save(QString::fromStdString((pictures / output.file).string()), "JPG", kJpegQuality))
            return Fail("cannot write " + (pictures / output.file).string());
    }
    return true;
}

bool ScenePictureMaker::Fail(const std::string& reason)
{
    m_Error += (m_Error.empty() ? "" : "\n") + reason;
    return false;
}
