#include "NotificationActivator.h"

#include "DesktopNotificationManagerCompat.h"
#include "LMApplication.h"
#include "StartupWiring.h"
#include "Updater.h"

#include <QEventLoop>

namespace
{
const QString UpdateArgument = QStringLiteral("update");
}

NotificationActivator::NotificationActivator(LMApplication& application, QObject* parent)
    : QObject(parent), m_Application(application)
{
}

NotificationActivator::~NotificationActivator()
{
    DesktopNotificationManagerCompat::Release();
}

void NotificationActivator::OnActionInvoked(uint, const QString& actionKey)
{
    const QString launchArgument = DesktopNotificationManagerCompat::LaunchArgument(actionKey);
    // Other programs' notifications are none of ours.
    if (!launchArgument.isNull())
        Activate(launchArgument);
}

void NotificationActivator::OnNotificationClosed(uint id, uint)
{
    emit NotificationClosed(id);
}

void NotificationActivator::Activate(const QString& launchArgument)
{
    if (launchArgument != UpdateArgument)
    {
        m_Application.SetActivationResult(false);
        emit Activated();
        return;
    }
    LoadStyleSheet();
    Updater updater(nullptr);
    QEventLoop loop;
    connect(&updater, &Updater::Finished, &loop, &QEventLoop::quit);
    updater.GetUpdateInfo(true);
    loop.exec();
    m_Application.SetActivationResult(true);
    emit Activated();
}
