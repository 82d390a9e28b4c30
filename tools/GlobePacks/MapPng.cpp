#include "MapPng.h"

#include <QImage>
#include <QString>

#include <algorithm>

namespace MapPng
{
bool Write(const std::string& path, const RgbaImage& image, bool keepAlpha)
{
    // The finest shades of the maps are their JPEG noise: rounded to 64
    // levels a channel, the files shrink by a third and look the same.
    RgbaImage rounded = image;
    for (uint8_t& value : rounded.pixels)
        value = static_cast<uint8_t>(std::min(255, (value + 2) & ~3));
    const QImage rgba(rounded.pixels.data(), rounded.width, rounded.height, rounded.width * 4, QImage::Format_RGBA8888);
    const QImage saved = keepAlpha ? rgba : rgba.convertToFormat(QImage::Format_RGB888);
    return saved.save(QString::fromStdString(path), "PNG", -1);
}
}
