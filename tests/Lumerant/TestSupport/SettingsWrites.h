#pragma once

#include <Settings.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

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

// The values the key took while the action ran, in order.
inline std::vector<QVariant> ValuesWrittenTo(const QString& key, const std::function<void()>& action)
{
    std::vector<QVariant> written;
    const QMetaObject::Connection recording =
        QObject::connect(Settings::Instance(), &Settings::SettingsChanged,
                         [&written, &key](const QString& changed, const QVariant& value) {
                             if (changed == key)
                                 written.push_back(value);
                         });
    action();
    QObject::disconnect(recording);
    return written;
}
