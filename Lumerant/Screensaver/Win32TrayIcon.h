#pragma once

#include "TrayIcon.h"

#include <QPointer>

#include <memory>

class QAbstractNativeEventFilter;
class QAction;
class QIcon;
class QMenu;
class QSystemTrayIcon;

// The tray icon on the desktop's notification area through Qt's system tray
// icon (the StatusNotifierItem protocol where the desktop speaks it), with a
// popup menu whose entries carry their MenuItem as data. No tool tip. Under
// X11 it notices a notification area that appears (its manager announces
// itself to the root window). GUI thread.
class Win32TrayIcon : public TrayIcon
{
    Q_OBJECT
public:
    // Notification texts longer than these are cut.
    static constexpr int kMaxTextLength = 255;
    static constexpr int kMaxTitleLength = 63;

    explicit Win32TrayIcon(QObject* parent = nullptr);
    ~Win32TrayIcon() override;

    // False also before Create and when the icon could not be loaded.
    bool IsAvailable() const override;

    // Also keeps a greyed entry greyed: only the main window changes that.
    void InitMenuItems() override;
    // A second call changes nothing. False when the icon cannot be loaded:
    // then there is no icon and no menu.
    bool Create(QWidget* owner) override;
    void Destroy() override;
    void ShowNotification(const QString& title, const QString& text, unsigned int notificationId) override;
    void SetMenuItemEnabled(TrayIcon::MenuItem item, bool enabled) override;

    // The wallpaper entry: 0 "Pause wallpaper", 1 "Resume wallpaper", 2 none.
    void SetWallpaperMenuState(int state);
    void SetIcon(const QIcon& icon);

    // The menu and the icon; null before Create.
    QMenu* Menu() const { return m_menu.get(); }
    QSystemTrayIcon* Icon() const { return m_icon; }

private:
    QAction* FindAction(MenuItem item) const;
    QAction* MakeAction(MenuItem item);

    std::unique_ptr<QAbstractNativeEventFilter> m_managerWatch;
    QPointer<QWidget> m_owner;
    QSystemTrayIcon* m_icon = nullptr;
    std::unique_ptr<QMenu> m_menu;
    unsigned int m_notificationId = 0;
    int m_wallpaperMenuState = 0;
};
