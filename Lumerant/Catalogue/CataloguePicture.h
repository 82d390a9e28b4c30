#pragma once

#include <QPixmap>
#include <QString>

// One picture of a catalogue entry, named by its file (a relative name from
// the working folder when the picture is made). A catalogue of many
// scenes shows few of its pictures at a time, so a picture is read and
// decoded the first time it is asked for, with the format taken from the
// file; a file that cannot be read gives a null pixmap, and is not tried again.
// GUI thread only.
class CataloguePicture
{
public:
    CataloguePicture() = default;
    explicit CataloguePicture(const QString& fileName);

    const QPixmap& Get() const;

private:
    QString m_FileName;
    mutable QPixmap m_Pixmap;
    mutable bool m_Read = false;
};
