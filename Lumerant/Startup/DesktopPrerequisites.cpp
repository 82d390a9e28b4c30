#include "DesktopPrerequisites.h"

#include "DesktopConnection.h"
#include "WallpaperParent.h"

#include <QDebug>

bool PrepareToRunWallpapers()
{
    qDebug() << "PrepareToRunWallpapers" << ":" << "Checking if composition is enabled.";
    DesktopConnection& connection = DesktopConnection::Process();
    if (!connection.IsOpen() || !connection.HasRequiredExtensions())
    {
        qDebug() << "PrepareToRunWallpapers" << ":" << "Composition's disabled.";
        return false;
    }
    qDebug() << "PrepareToRunWallpapers" << ":" << "Checking if Program Manager window exists.";
    WallpaperParent& desktop = WallpaperParent::Process();
    if (desktop.Find() == 0)
    {
        qDebug() << "PrepareToRunWallpapers" << ":" << "Couldn't find Program Manager window.";
        return false;
    }
    qDebug() << "PrepareToRunWallpapers" << ":" << "Sending magical messages.";
    desktop.Refresh();
    qDebug() << "PrepareToRunWallpapers" << ":" << "Done.";
    return true;
}
