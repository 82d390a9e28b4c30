#include "PictureFiles.h"

#include <QImage>
#include <QString>
#include <QTextStream>

bool SavePicture(const QImage& image, const QString& path)
{
    if (image.save(path))
        return true;
    QTextStream(stderr) << "Can't write " << path << "\n";
    return false;
}
