#include "TrayIcon.h"

TrayIcon::TrayIcon(QObject* parent)
    : QObject(parent)
{
}

TrayIcon::~TrayIcon() = default;

QString TrayIcon::MenuItemText(MenuItem item) const
{
    const auto it = m_menuItems.find(item);
    return it == m_menuItems.end() ? QString() : it->second;
}

void TrayIcon::InitMenuItems()
{
    m_menuItems[PlayWallpaper] = tr("Play wallpaper");
    m_menuItems[PauseWallpaper] = tr("Pause wallpaper");
    m_menuItems[ResumeWallpaper] = tr("Resume wallpaper");
    m_menuItems[StartScreensaver] = tr("Start screen saver");
    m_menuItems[OpenApplication] = tr("Open Lumerant");
    m_menuItems[Quit] = tr("Quit");
}
