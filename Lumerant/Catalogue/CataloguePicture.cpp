#include "CataloguePicture.h"

#include <QDir>

// A relative name is taken from the working folder of the moment it is named.
CataloguePicture::CataloguePicture(const QString& fileName)
    : m_FileName(QDir::current().absoluteFilePath(fileName))
{
}

const QPixmap& CataloguePicture::Get() const
{
    if (!m_Read)
    {
        m_Read = true;
        m_Pixmap.load(m_FileName);
    }
    return m_Pixmap;
}
