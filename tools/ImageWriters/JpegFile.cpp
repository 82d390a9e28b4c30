#include "JpegFile.h"

#include <QImage>
#include <QString>

bool WriteJpeg(const std::string& path, const RgbaImage& image, int quality)
{
    const QImage rgba(image.pixels.data(), image.width, image.height, image.width * 4, QImage::Format_RGBA8888);
    return rgba.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(path), "JPG", quality);
}
