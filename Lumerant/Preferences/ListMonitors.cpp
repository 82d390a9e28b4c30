#include "ListMonitors.h"

#include "MonitorList.h"

#include <QCoreApplication>

QStringList ListMonitors()
{
    QStringList monitors = {QCoreApplication::translate("Preferences", "All monitors (span mode)"),
                            QCoreApplication::translate("Preferences", "All monitors (clone mode)")};
    for (const DesktopMonitor& monitor : MonitorList().Query())
        monitors << QString::fromStdString(monitor.name);
    return monitors;
}
