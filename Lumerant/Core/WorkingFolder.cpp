#include "WorkingFolder.h"

#include "Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace
{
const char* const CatalogueFileName = "Wallpapers.plist";
}

bool ContainsCatalogue(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo given(path);
    const QString folder = given.isFile() ? given.absolutePath() : path;
    const QFileInfo catalogue(QDir(folder).filePath(QString::fromLatin1(CatalogueFileName)));
    return QDir::isAbsolutePath(folder) && catalogue.isFile();
}

void SetWorkingFolder()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    if (programFolder.isEmpty())
        return;
    if (ContainsCatalogue(programFolder))
    {
        QDir::setCurrent(programFolder);
        return;
    }
    for (const char* key : {"WorkingDir", "ExePath"})
    {
        const QString candidate = Settings::Instance()->GetStringValue(QString::fromLatin1(key), QString());
        if (ContainsCatalogue(candidate))
        {
            const QFileInfo info(candidate);
            QDir::setCurrent(info.isFile() ? info.absolutePath() : candidate);
            return;
        }
    }
}
