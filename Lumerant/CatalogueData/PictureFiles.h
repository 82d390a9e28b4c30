#pragma once

class QImage;
class QString;

// Writes a picture drawn by one of the build's placeholder-picture tools; on
// failure says which file could not be written and answers false.
bool SavePicture(const QImage& image, const QString& path);
