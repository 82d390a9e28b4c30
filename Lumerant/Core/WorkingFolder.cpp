#include "WorkingFolder.h"

#include "Settings.h"

#include <InstallLayout.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace
{
const char* const CatalogueFileName = "Wallpapers.plist";
}

bool ContainsCatalogue(const QString& path)
{
    // A relative path would be taken from whatever the current folder is.
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
    const QFileInfo given(path);
    const QString folder = given.isFile() ? given.absolutePath() : path;
    return QFileInfo(QDir(folder).filePath(QString::fromLatin1(CatalogueFileName))).isFile();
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
    // An installed program's content lies in the installation's content folder.
    const QString installed = QString::fromStdString(InstallLayout::InstalledContent().string());
    if (ContainsCatalogue(installed))
    {
        QDir::setCurrent(installed);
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
