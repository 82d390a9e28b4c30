#pragma once

#include <Settings.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// The settings keys written while the action runs, in order.
inline QStringList KeysWrittenBy(const std::function<void()>& action)
{
    QStringList written;
    const QMetaObject::Connection recording =
        QObject::connect(Settings::Instance(), &Settings::SettingsChanged,
                         [&written](const QString& key, const QVariant&) { written << key; });
    action();
    QObject::disconnect(recording);
    return written;
}
