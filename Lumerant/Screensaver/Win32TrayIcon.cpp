#include "Win32TrayIcon.h"

#include "Win32IconController.h"

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdlib>
#include <functional>

namespace
{
// The wallpaper entry stands third, after "Open Lumerant" and a separator.
constexpr int kWallpaperPosition = 2;

// Calls back (later, once Qt has seen the message too) when an X11 tray
// manager announces itself: a "MANAGER" client message to the root window.
class TrayManagerWatch : public QAbstractNativeEventFilter
{
public:
    TrayManagerWatch(xcb_connection_t* connection, std::function<void()> announced)
        : m_Announced(std::move(announced))
    {
        const char name[] = "MANAGER";
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof(name) - 1, name), nullptr);
        if (reply)
            m_Manager = reply->atom;
        free(reply);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (m_Manager == XCB_ATOM_NONE || eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (client->type == m_Manager)
            QTimer::singleShot(0, m_Announced);
        return false;
    }

private:
    std::function<void()> m_Announced;
    xcb_atom_t m_Manager = XCB_ATOM_NONE;
};
}

Win32TrayIcon::Win32TrayIcon(QObject* parent)
    : TrayIcon(parent)
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 && x11->connection())
    {
        m_managerWatch = std::make_unique<TrayManagerWatch>(x11->connection(), [self = QPointer<Win32TrayIcon>(this)] {
            if (self)
                emit self->AvailabilityChanged();
        });
        QCoreApplication::instance()->installNativeEventFilter(m_managerWatch.get());
    }
}

bool Win32TrayIcon::IsAvailable() const
{
    return m_icon && QSystemTrayIcon::isSystemTrayAvailable();
}

Win32TrayIcon::~Win32TrayIcon()
{
    if (m_managerWatch && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(m_managerWatch.get());
    Destroy();
}

void Win32TrayIcon::InitMenuItems()
{
    TrayIcon::InitMenuItems();
    if (!m_menu)
        return;
    for (QAction* action : m_menu->actions())
    {
        if (!action->isSeparator())
            action->setText(MenuItemText(static_cast<MenuItem>(action->data().toInt())));
    }
}

QAction* Win32TrayIcon::MakeAction(MenuItem item)
{
    auto* action = new QAction(MenuItemText(item), m_menu.get());
    action->setData(static_cast<int>(item));
    // The entry's identifier is read when it is chosen: the wallpaper entry changes it.
    connect(action, &QAction::triggered, this,
            [this, action] { emit MenuItemActivated(static_cast<MenuItem>(action->data().toInt())); });
    return action;
}

bool Win32TrayIcon::Create(QWidget* owner)
{
    if (m_icon)
        return true;
    m_owner = owner;
    const QIcon icon = Win32IconController::Instance()->GetIcon(0);
    if (icon.isNull())
        return false;
    TrayIcon::InitMenuItems();
    m_menu = std::make_unique<QMenu>();
    m_menu->addAction(MakeAction(OpenApplication));
    m_menu->addSeparator();
    m_menu->addAction(MakeAction(PauseWallpaper));
    m_menu->addAction(MakeAction(StartScreensaver));
    m_menu->addSeparator();
    m_menu->addAction(MakeAction(Quit));
    m_wallpaperMenuState = 0;

    m_icon = new QSystemTrayIcon(icon, this);
    m_icon->setContextMenu(m_menu.get());
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            emit TrayIconClicked();
    });
    connect(m_icon, &QSystemTrayIcon::messageClicked, this, [this] { emit TrayNotificationClicked(m_notificationId); });
    m_icon->show();
    return true;
}

void Win32TrayIcon::Destroy()
{
    delete m_icon;
    m_icon = nullptr;
    m_menu.reset();
}

void Win32TrayIcon::ShowNotification(const QString& title, const QString& text, unsigned int notificationId)
{
    m_notificationId = notificationId;
    if (!IsAvailable())
        return;
    m_icon->showMessage(title.left(kMaxTitleLength), text.left(kMaxTextLength), QSystemTrayIcon::NoIcon);
    emit TrayNotificationShowed(notificationId);
}

QAction* Win32TrayIcon::FindAction(MenuItem item) const
{
    if (!m_menu)
        return nullptr;
    for (QAction* action : m_menu->actions())
    {
        if (!action->isSeparator() && action->data().toInt() == item)
            return action;
    }
    return nullptr;
}

void Win32TrayIcon::SetMenuItemEnabled(TrayIcon::MenuItem item, bool enabled)
{
    if (QAction* action = FindAction(item))
        action->setEnabled(enabled);
}

void Win32TrayIcon::SetWallpaperMenuState(int state)
{
    if (state == m_wallpaperMenuState)
        return;
    const int previous = m_wallpaperMenuState;
    m_wallpaperMenuState = state;
    if (!m_menu)
        return;
    if (state == 2)
    {
        for (MenuItem item : {PauseWallpaper, ResumeWallpaper})
            delete FindAction(item);
        return;
    }
    const MenuItem item = state == 1 ? ResumeWallpaper : PauseWallpaper;
    const QList<QAction*> actions = m_menu->actions();
    if (previous == 2)
    {
        m_menu->insertAction(actions.value(kWallpaperPosition), MakeAction(item));
        return;
    }
    if (QAction* action = actions.value(kWallpaperPosition))
    {
        action->setData(static_cast<int>(item));
        action->setText(MenuItemText(item));
    }
}

void Win32TrayIcon::SetIcon(const QIcon& icon)
{
    if (m_icon && !icon.isNull())
        m_icon->setIcon(icon);
}
