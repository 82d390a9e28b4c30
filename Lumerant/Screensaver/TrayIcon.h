#pragma once

#include <QObject>
#include <QString>

#include <map>

class QWidget;

// The program's icon in the desktop's notification area, with its menu of
// open, pause or resume, screen saver and quit, and its notifications. The
// main window listens to the signals. GUI thread.
class TrayIcon : public QObject
{
    Q_OBJECT
public:
    // Also the identifiers of the menu's entries.
    enum MenuItem
    {
        PlayWallpaper = 0,
        PauseWallpaper = 1,
        ResumeWallpaper = 2,
        StartScreensaver = 3,
        OpenApplication = 4,
        Quit = 5,
    };

    explicit TrayIcon(QObject* parent = nullptr);
    ~TrayIcon() override;

    // The current text of an entry (empty before InitMenuItems).
    QString MenuItemText(MenuItem item) const;
    // Whether the desktop has a notification area that shows the icon now.
    virtual bool IsAvailable() const = 0;

signals:
    void TrayIconClicked();
    // A notification area appeared: IsAvailable() may answer otherwise now.
    void AvailabilityChanged();
    // The notification is on the screen (never without a notification area).
    void TrayNotificationShowed(unsigned int notificationId);
    void TrayNotificationClicked(unsigned int notificationId);
    void MenuItemActivated(TrayIcon::MenuItem item);

public slots:
    // The entries' texts in the current language.
    virtual void InitMenuItems();
    // Shows the icon with its menu for the owner window; true when it is shown.
    virtual bool Create(QWidget* owner) = 0;
    virtual void Destroy() = 0;
    virtual void ShowNotification(const QString& title, const QString& text, unsigned int notificationId) = 0;
    virtual void SetMenuItemEnabled(TrayIcon::MenuItem item, bool enabled) = 0;

protected:
    std::map<MenuItem, QString> m_menuItems;
};
