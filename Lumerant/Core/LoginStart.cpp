#include "LoginStart.h"

#include "Settings.h"

#include <AutostartEntry.h>
#include <InstallLayout.h>

#include <QDebug>

namespace
{
const char* const kUpdaterProgram = "LumerantUpdater";
}

void ApplyStartAtLogin(bool on)
{
    const QString file = QString::fromStdString(AutostartEntry::File().string());
    if (!on)
    {
        if (!AutostartEntry::Remove())
            qDebug() << "ApplyStartAtLogin" << ":" << "Can't remove" << file;
        return;
    }
    const std::filesystem::path updater = InstallLayout::Locate(InstallLayout::Place::Companions, kUpdaterProgram);
    if (!AutostartEntry::Write(updater))
        qDebug() << "ApplyStartAtLogin" << ":" << "Can't write" << file << "for"
                 << QString::fromStdString(updater.string());
}

void FollowStartAtLogin(Settings* settings)
{
    ApplyStartAtLogin(settings->GetStartAtLogin());
    QObject::connect(settings, &Settings::StartAtLoginChanged, settings, &ApplyStartAtLogin);
}
