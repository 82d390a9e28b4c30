#include "Settings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QThread>

#include <mutex>
#include <vector>

namespace
{
std::mutex& InstanceMutex()
{
    static std::mutex mutex;
    return mutex;
}

Settings*& TheInstance()
{
    static Settings* instance = nullptr;
    return instance;
}

struct CachedKey
{
    const char* name;
    QVariant defaultValue;
};

// The cached keys in their fixed order (loading, saving and properties follow it).
const std::vector<CachedKey>& CachedKeys()
{
    static const std::vector<CachedKey> keys = {
        {"OpenWelcomeWindow", true},
        {"MonitorSelection", 0},
        {"ShowApplicationIcons", 0},
        {"Antialiasing", true},
        {"CameraTransitionType", 2},
        {"WhenPluggedPower", 0},
        {"WhenOnBatteryPower", 1},
        {"OperationMode", 0},
        {"StartAtLogin", false},
        {"DisableAutoUpdate", false},
        {"ForceUpdate", false},
        {"LanguageSelection", QStringLiteral("en")},
        {"ReleaseChannel", QStringLiteral("stable")},
        {"ShowFPS", false},
        {"ShowWindow", true},
        {"SoundsVolumeInScreenSaverMode", 50},
        {"SoundsVolumeInWallpaperMode", 0},
        {"ScreenSaverModeIdleTime", 10},
        {"RequirePassword", true},
        {"ScreensaverShortcut", QString()},
        {"CycleWallpapers", true},
        {"CyclingPeriodNumber", 1},
        {"PlaylistID", 0},
        {"ShuffleWallpapers", false},
        {"WallpaperNumber", 0},
        {"WallpaperSortingType", 0},
    };
    return keys;
}

// Why the settings file could not be written, as far as the file tells.
QString WriteFailureReason(const QSettings& settings)
{
    if (settings.status() == QSettings::FormatError)
        return QStringLiteral("the file is not in the settings format");
    const QFileInfo info(settings.fileName());
    if (info.isDir())
        return QStringLiteral("it is a folder");
    QFile file(settings.fileName());
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append))
        return file.errorString();
    return QStringLiteral("the folder %1 does not take new files").arg(info.absolutePath());
}

}

void Settings::WriteBack(QSettings& settings, const char* function)
{
    settings.sync();
    if (settings.status() != QSettings::NoError)
        qWarning() << function << ":" << "Can't write" << settings.fileName() << WriteFailureReason(settings);
}

Settings* Settings::Instance()
{
    std::lock_guard<std::mutex> lock(InstanceMutex());
    Settings*& instance = TheInstance();
    if (!instance)
        instance = Create();
    return instance;
}

void Settings::ReleaseInstance()
{
    std::lock_guard<std::mutex> lock(InstanceMutex());
    delete TheInstance();
    TheInstance() = nullptr;
}

Settings* Settings::Create()
{
    auto* settings = new Settings();
    // Observers are told on the GUI thread, whichever thread asks first.
    if (QCoreApplication* application = QCoreApplication::instance())
        settings->moveToThread(application->thread());
    MigrateProductSelectionKeys();
    settings->Load();
    connect(
        settings, &Settings::SettingsChanged, settings,
        [settings](const QString& name, const QVariant&) { settings->DispatchToObservers(name); },
        Qt::DirectConnection);
    return settings;
}

Settings::Settings() = default;

void Settings::MigrateProductSelectionKeys()
{
    QSettings group;
    group.beginGroup(QStringLiteral("Product Selection"));
    QSettings root;
    auto move = [&group, &root](const QString& oldKey, const QString& newKey) {
        const QVariant value = group.value(oldKey);
        if (!value.isValid())
            return;
        root.setValue(newKey, value);
        group.remove(oldKey);
    };
    for (const char* key : {"CycleWallpapers", "CyclingPeriodNumber", "ShuffleWallpapers", "WallpaperNumber",
                            "WallpaperSortingType"})
        move(QString::fromLatin1(key), QString::fromLatin1(key));
    move(QStringLiteral("playlistID"), QStringLiteral("PlaylistID"));
    WriteBack(group, "MigrateProductSelectionKeys");
    group.endGroup();
    WriteBack(root, "MigrateProductSelectionKeys");
}

void Settings::Load()
{
    QSettings settings;
    std::lock_guard<std::mutex> lock(m_CacheMutex);
    for (const CachedKey& key : CachedKeys())
    {
        const QVariant stored = settings.value(QString::fromLatin1(key.name));
        m_Cache[key.name] = stored.isValid() ? stored : key.defaultValue;
    }
}

void Settings::Save()
{
    std::map<std::string, QVariant> cache;
    {
        std::lock_guard<std::mutex> lock(m_CacheMutex);
        cache = m_Cache;
    }
    QSettings settings;
    for (const CachedKey& key : CachedKeys())
    {
        auto found = cache.find(key.name);
        if (found != cache.end())
            settings.setValue(QString::fromLatin1(key.name), found->second);
    }
    WriteBack(settings, "Save");
}

QVariant Settings::CachedValue(const char* key) const
{
    QVariant value;
    ReadCached(key, value);
    return value;
}

bool Settings::IsCached(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_CacheMutex);
    return m_Cache.count(key) != 0;
}

bool Settings::ReadCached(const std::string& key, QVariant& value) const
{
    std::lock_guard<std::mutex> lock(m_CacheMutex);
    auto found = m_Cache.find(key);
    if (found == m_Cache.end())
        return false;
    value = found->second;
    return true;
}

template <typename T>
void Settings::SetCached(const char* key, const T& value, void (Settings::*changed)(T))
{
    {
        std::lock_guard<std::mutex> lock(m_CacheMutex);
        QVariant& cached = m_Cache[key];
        if (cached.value<T>() == value)
            return;
        cached = QVariant::fromValue(value);
    }
    emit(this->*changed)(value);
    emit SettingsChanged(QString::fromLatin1(key), QVariant::fromValue(value));
}

QVariant Settings::ReadByName(const QString& key, const QVariant& defaultValue)
{
    QVariant value;
    if (ReadCached(key.toStdString(), value))
        return value;
    QSettings settings;
    value = settings.value(key);
    if (value.isValid())
        return value;
    settings.setValue(key, defaultValue);
    WriteBack(settings, "ReadByName");
    return defaultValue;
}

void Settings::WriteByName(const QString& key, const QVariant& value)
{
    if (IsCached(key.toStdString()))
    {
        // The property's setter applies the rules of the typed setters.
        setProperty(key.toUtf8().constData(), value);
        return;
    }
    {
        QSettings settings;
        settings.setValue(key, value);
        WriteBack(settings, "WriteByName");
    }
    emit SettingsChanged(key, value);
}

void Settings::DispatchToObservers(const QString& name)
{
    const std::string key = name.toStdString();
    if (QThread::currentThread() == thread())
    {
        NotifyObservers(key);
        return;
    }
    // Observers (scene hosts) are told on the GUI thread, in the order of the changes.
    QMetaObject::invokeMethod(this, [this, key] { NotifyObservers(key); }, Qt::QueuedConnection);
}

bool Settings::GetBoolValue(const QString& key, bool defaultValue)
{
    return ReadByName(key, defaultValue).toBool();
}

int Settings::GetIntValue(const QString& key, int defaultValue)
{
    return ReadByName(key, defaultValue).toInt();
}

QString Settings::GetStringValue(const QString& key, const QString& defaultValue)
{
    return ReadByName(key, defaultValue).toString();
}

float Settings::GetFloatValue(const QString& key, float defaultValue)
{
    return ReadByName(key, defaultValue).toFloat();
}

void Settings::SetBoolValue(const QString& key, bool value)
{
    WriteByName(key, value);
}

void Settings::SetIntValue(const QString& key, int value)
{
    WriteByName(key, value);
}

void Settings::SetStringValue(const QString& key, const QString& value)
{
    WriteByName(key, value);
}

void Settings::SetFloatValue(const QString& key, float value)
{
    WriteByName(key, value);
}

bool Settings::GetBool(const std::string& key, bool defaultValue)
{
    return GetBoolValue(QString::fromStdString(key), defaultValue);
}

void Settings::SetBool(const std::string& key, bool value)
{
    SetBoolValue(QString::fromStdString(key), value);
}

int Settings::GetInt(const std::string& key, int defaultValue)
{
    return GetIntValue(QString::fromStdString(key), defaultValue);
}

void Settings::SetInt(const std::string& key, int value)
{
    SetIntValue(QString::fromStdString(key), value);
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue)
{
    return GetStringValue(QString::fromStdString(key), QString::fromStdString(defaultValue)).toStdString();
}

void Settings::SetString(const std::string& key, const std::string& value)
{
    SetStringValue(QString::fromStdString(key), QString::fromStdString(value));
}

float Settings::GetFloat(const std::string& key, float defaultValue)
{
    return GetFloatValue(QString::fromStdString(key), defaultValue);
}

void Settings::SetFloat(const std::string& key, float value)
{
    SetFloatValue(QString::fromStdString(key), value);
}

bool Settings::GetOpenWelcomeWindow() const
{
    return CachedValue("OpenWelcomeWindow").toBool();
}

void Settings::SetOpenWelcomeWindow(bool value)
{
    SetCached("OpenWelcomeWindow", value, &Settings::OpenWelcomeWindowChanged);
}

int Settings::GetMonitorSelection() const
{
    return CachedValue("MonitorSelection").toInt();
}

void Settings::SetMonitorSelection(int value)
{
    SetCached("MonitorSelection", value, &Settings::MonitorSelectionChanged);
}

int Settings::GetShowApplicationIcons() const
{
    return CachedValue("ShowApplicationIcons").toInt();
}

void Settings::SetShowApplicationIcons(int value)
{
    SetCached("ShowApplicationIcons", value, &Settings::ShowApplicationIconsChanged);
}

bool Settings::GetAntialiasing() const
{
    return CachedValue("Antialiasing").toBool();
}

void Settings::SetAntialiasing(bool value)
{
    SetCached("Antialiasing", value, &Settings::AntialiasingChanged);
}

int Settings::GetCameraTransitionType() const
{
    return CachedValue("CameraTransitionType").toInt();
}

void Settings::SetCameraTransitionType(int value)
{
    SetCached("CameraTransitionType", value, &Settings::CameraTransitionTypeChanged);
}

int Settings::GetWhenPluggedPower() const
{
    return CachedValue("WhenPluggedPower").toInt();
}

void Settings::SetWhenPluggedPower(int value)
{
    SetCached("WhenPluggedPower", value, &Settings::WhenPluggedPowerChanged);
}

int Settings::GetWhenOnBatteryPower() const
{
    return CachedValue("WhenOnBatteryPower").toInt();
}

void Settings::SetWhenOnBatteryPower(int value)
{
    SetCached("WhenOnBatteryPower", value, &Settings::WhenOnBatteryPowerChanged);
}

int Settings::GetOperationMode() const
{
    return CachedValue("OperationMode").toInt();
}

void Settings::SetOperationMode(int value)
{
    SetCached("OperationMode", value, &Settings::OperationModeChanged);
}

bool Settings::GetStartAtLogin() const
{
    return CachedValue("StartAtLogin").toBool();
}

void Settings::SetStartAtLogin(bool value)
{
    SetCached("StartAtLogin", value, &Settings::StartAtLoginChanged);
}

bool Settings::GetDisableAutoUpdate() const
{
    return CachedValue("DisableAutoUpdate").toBool();
}

void Settings::SetDisableAutoUpdate(bool value)
{
    SetCached("DisableAutoUpdate", value, &Settings::DisableAutoUpdateChanged);
}

bool Settings::GetForceUpdate() const
{
    return CachedValue("ForceUpdate").toBool();
}

void Settings::SetForceUpdate(bool value)
{
    SetCached("ForceUpdate", value, &Settings::ForceUpdateChanged);
}

QString Settings::GetLanguageSelection() const
{
    return CachedValue("LanguageSelection").toString();
}

void Settings::SetLanguageSelection(const QString& value)
{
    SetCached("LanguageSelection", value, &Settings::LanguageSelectionChanged);
}

QString Settings::GetReleaseChannel() const
{
    return CachedValue("ReleaseChannel").toString();
}

void Settings::SetReleaseChannel(const QString& value)
{
    SetCached("ReleaseChannel", value, &Settings::ReleaseChannelChanged);
}

bool Settings::GetShowFPS() const
{
    return CachedValue("ShowFPS").toBool();
}

void Settings::SetShowFPS(bool value)
{
    SetCached("ShowFPS", value, &Settings::ShowFPSChanged);
}

bool Settings::GetShowWindow() const
{
    return CachedValue("ShowWindow").toBool();
}

void Settings::SetShowWindow(bool value)
{
    SetCached("ShowWindow", value, &Settings::ShowWindowChanged);
}

int Settings::GetSoundsVolumeInScreenSaverMode() const
{
    return CachedValue("SoundsVolumeInScreenSaverMode").toInt();
}

void Settings::SetSoundsVolumeInScreenSaverMode(int value)
{
    SetCached("SoundsVolumeInScreenSaverMode", value, &Settings::SoundsVolumeInScreenSaverModeChanged);
}

int Settings::GetSoundsVolumeInWallpaperMode() const
{
    return CachedValue("SoundsVolumeInWallpaperMode").toInt();
}

void Settings::SetSoundsVolumeInWallpaperMode(int value)
{
    SetCached("SoundsVolumeInWallpaperMode", value, &Settings::SoundsVolumeInWallpaperModeChanged);
}

int Settings::GetScreenSaverModeIdleTime() const
{
    return CachedValue("ScreenSaverModeIdleTime").toInt();
}

void Settings::SetScreenSaverModeIdleTime(int value)
{
    SetCached("ScreenSaverModeIdleTime", value, &Settings::ScreenSaverModeIdleTimeChanged);
}

bool Settings::GetRequirePassword() const
{
    return CachedValue("RequirePassword").toBool();
}

void Settings::SetRequirePassword(bool value)
{
    SetCached("RequirePassword", value, &Settings::RequirePasswordChanged);
}

QString Settings::GetScreensaverShortcut() const
{
    return CachedValue("ScreensaverShortcut").toString();
}

void Settings::SetScreensaverShortcut(const QString& value)
{
    SetCached("ScreensaverShortcut", value, &Settings::ScreensaverShortcutChanged);
}

bool Settings::GetCycleWallpapers() const
{
    return CachedValue("CycleWallpapers").toBool();
}

void Settings::SetCycleWallpapers(bool value)
{
    SetCached("CycleWallpapers", value, &Settings::CycleWallpapersChanged);
}

int Settings::GetCyclingPeriodNumber() const
{
    return CachedValue("CyclingPeriodNumber").toInt();
}

void Settings::SetCyclingPeriodNumber(int value)
{
    SetCached("CyclingPeriodNumber", value, &Settings::CyclingPeriodNumberChanged);
}

int Settings::GetPlaylistID() const
{
    return CachedValue("PlaylistID").toInt();
}

void Settings::SetPlaylistID(int value)
{
    SetCached("PlaylistID", value, &Settings::PlaylistIDChanged);
}

bool Settings::GetShuffleWallpapers() const
{
    return CachedValue("ShuffleWallpapers").toBool();
}

void Settings::SetShuffleWallpapers(bool value)
{
    SetCached("ShuffleWallpapers", value, &Settings::ShuffleWallpapersChanged);
}

int Settings::GetWallpaperNumber() const
{
    return CachedValue("WallpaperNumber").toInt();
}

void Settings::SetWallpaperNumber(int value)
{
    SetCached("WallpaperNumber", value, &Settings::WallpaperNumberChanged);
}

int Settings::GetWallpaperSortingType() const
{
    return CachedValue("WallpaperSortingType").toInt();
}

void Settings::SetWallpaperSortingType(int value)
{
    SetCached("WallpaperSortingType", value, &Settings::WallpaperSortingTypeChanged);
}
