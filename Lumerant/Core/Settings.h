#pragma once

#include "SettingsProvider.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <map>
#include <mutex>
#include <string>

class QSettings;

// The program's store of user preferences. Twenty-six keys live in a cache
// that is loaded at creation and written back by Save; every other key goes
// straight to the settings file. Engine-side code reaches the same store
// through SettingsProvider and hears of changes as a SettingsObserver.
class Settings : public QObject, public SettingsProvider
{
    Q_OBJECT
    Q_PROPERTY(bool OpenWelcomeWindow READ GetOpenWelcomeWindow WRITE SetOpenWelcomeWindow NOTIFY OpenWelcomeWindowChanged)
    Q_PROPERTY(int MonitorSelection READ GetMonitorSelection WRITE SetMonitorSelection NOTIFY MonitorSelectionChanged)
    Q_PROPERTY(int ShowApplicationIcons READ GetShowApplicationIcons WRITE SetShowApplicationIcons NOTIFY ShowApplicationIconsChanged)
    Q_PROPERTY(bool Antialiasing READ GetAntialiasing WRITE SetAntialiasing NOTIFY AntialiasingChanged)
    Q_PROPERTY(int CameraTransitionType READ GetCameraTransitionType WRITE SetCameraTransitionType NOTIFY CameraTransitionTypeChanged)
    Q_PROPERTY(int WhenPluggedPower READ GetWhenPluggedPower WRITE SetWhenPluggedPower NOTIFY WhenPluggedPowerChanged)
    Q_PROPERTY(int WhenOnBatteryPower READ GetWhenOnBatteryPower WRITE SetWhenOnBatteryPower NOTIFY WhenOnBatteryPowerChanged)
    Q_PROPERTY(int OperationMode READ GetOperationMode WRITE SetOperationMode NOTIFY OperationModeChanged)
    Q_PROPERTY(bool StartAtLogin READ GetStartAtLogin WRITE SetStartAtLogin NOTIFY StartAtLoginChanged)
    Q_PROPERTY(bool DisableAutoUpdate READ GetDisableAutoUpdate WRITE SetDisableAutoUpdate NOTIFY DisableAutoUpdateChanged)
    Q_PROPERTY(bool ForceUpdate READ GetForceUpdate WRITE SetForceUpdate NOTIFY ForceUpdateChanged)
    Q_PROPERTY(QString LanguageSelection READ GetLanguageSelection WRITE SetLanguageSelection NOTIFY LanguageSelectionChanged)
    Q_PROPERTY(QString ReleaseChannel READ GetReleaseChannel WRITE SetReleaseChannel NOTIFY ReleaseChannelChanged)
    Q_PROPERTY(bool ShowFPS READ GetShowFPS WRITE SetShowFPS NOTIFY ShowFPSChanged)
    Q_PROPERTY(bool ShowWindow READ GetShowWindow WRITE SetShowWindow NOTIFY ShowWindowChanged)
    Q_PROPERTY(int SoundsVolumeInScreenSaverMode READ GetSoundsVolumeInScreenSaverMode WRITE SetSoundsVolumeInScreenSaverMode NOTIFY SoundsVolumeInScreenSaverModeChanged)
    Q_PROPERTY(int SoundsVolumeInWallpaperMode READ GetSoundsVolumeInWallpaperMode WRITE SetSoundsVolumeInWallpaperMode NOTIFY SoundsVolumeInWallpaperModeChanged)
    Q_PROPERTY(int ScreenSaverModeIdleTime READ GetScreenSaverModeIdleTime WRITE SetScreenSaverModeIdleTime NOTIFY ScreenSaverModeIdleTimeChanged)
    Q_PROPERTY(bool RequirePassword READ GetRequirePassword WRITE SetRequirePassword NOTIFY RequirePasswordChanged)
    Q_PROPERTY(QString ScreensaverShortcut READ GetScreensaverShortcut WRITE SetScreensaverShortcut NOTIFY ScreensaverShortcutChanged)
    Q_PROPERTY(bool CycleWallpapers READ GetCycleWallpapers WRITE SetCycleWallpapers NOTIFY CycleWallpapersChanged)
    Q_PROPERTY(int CyclingPeriodNumber READ GetCyclingPeriodNumber WRITE SetCyclingPeriodNumber NOTIFY CyclingPeriodNumberChanged)
    Q_PROPERTY(int PlaylistID READ GetPlaylistID WRITE SetPlaylistID NOTIFY PlaylistIDChanged)
    Q_PROPERTY(bool ShuffleWallpapers READ GetShuffleWallpapers WRITE SetShuffleWallpapers NOTIFY ShuffleWallpapersChanged)
    Q_PROPERTY(int WallpaperNumber READ GetWallpaperNumber WRITE SetWallpaperNumber NOTIFY WallpaperNumberChanged)
    Q_PROPERTY(int WallpaperSortingType READ GetWallpaperSortingType WRITE SetWallpaperSortingType NOTIFY WallpaperSortingTypeChanged)

public:
    // The one store, created (migrated, loaded) on the first call. Thread-safe.
    static Settings* Instance();
    // Deletes the one store without saving, so that the next Instance() makes
    // a new one from the registry: for a process that starts over (tests),
    // once nothing holds the store any more. The program never calls it.
    static void ReleaseInstance();

    bool GetOpenWelcomeWindow() const;
    void SetOpenWelcomeWindow(bool value);
    int GetMonitorSelection() const;
    void SetMonitorSelection(int value);
    int GetShowApplicationIcons() const;
    void SetShowApplicationIcons(int value);
    bool GetAntialiasing() const;
    void SetAntialiasing(bool value);
    int GetCameraTransitionType() const;
    void SetCameraTransitionType(int value);
    int GetWhenPluggedPower() const;
    void SetWhenPluggedPower(int value);
    int GetWhenOnBatteryPower() const;
    void SetWhenOnBatteryPower(int value);
    int GetOperationMode() const;
    void SetOperationMode(int value);
    bool GetStartAtLogin() const;
    void SetStartAtLogin(bool value);
    bool GetDisableAutoUpdate() const;
    void SetDisableAutoUpdate(bool value);
    bool GetForceUpdate() const;
    void SetForceUpdate(bool value);
    QString GetLanguageSelection() const;
    void SetLanguageSelection(const QString& value);
    QString GetReleaseChannel() const;
    void SetReleaseChannel(const QString& value);
    bool GetShowFPS() const;
    void SetShowFPS(bool value);
    bool GetShowWindow() const;
    void SetShowWindow(bool value);
    int GetSoundsVolumeInScreenSaverMode() const;
    void SetSoundsVolumeInScreenSaverMode(int value);
    int GetSoundsVolumeInWallpaperMode() const;
    void SetSoundsVolumeInWallpaperMode(int value);
    int GetScreenSaverModeIdleTime() const;
    void SetScreenSaverModeIdleTime(int value);
    bool GetRequirePassword() const;
    void SetRequirePassword(bool value);
    QString GetScreensaverShortcut() const;
    void SetScreensaverShortcut(const QString& value);
    bool GetCycleWallpapers() const;
    void SetCycleWallpapers(bool value);
    int GetCyclingPeriodNumber() const;
    void SetCyclingPeriodNumber(int value);
    int GetPlaylistID() const;
    void SetPlaylistID(int value);
    bool GetShuffleWallpapers() const;
    void SetShuffleWallpapers(bool value);
    int GetWallpaperNumber() const;
    void SetWallpaperNumber(int value);
    int GetWallpaperSortingType() const;
    void SetWallpaperSortingType(int value);

    bool GetBoolValue(const QString& key, bool defaultValue);
    int GetIntValue(const QString& key, int defaultValue);
    QString GetStringValue(const QString& key, const QString& defaultValue);
    float GetFloatValue(const QString& key, float defaultValue);
    void SetBoolValue(const QString& key, bool value);
    void SetIntValue(const QString& key, int value);
    void SetStringValue(const QString& key, const QString& value);
    void SetFloatValue(const QString& key, float value);

    // SettingsProvider
    void Save() override;
    bool GetBool(const std::string& key, bool defaultValue) override;
    void SetBool(const std::string& key, bool value) override;
    int GetInt(const std::string& key, int defaultValue) override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    void SetString(const std::string& key, const std::string& value) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    void SetFloat(const std::string& key, float value) override;

    // Moves the keys that older versions kept in "Product Selection" to the root.
    static void MigrateProductSelectionKeys();
    // Writes what the settings object holds to its file at once; a failure is
    // logged with its reason (label: function), since the values would
    // otherwise be lost without a trace.
    static void WriteBack(QSettings& settings, const char* function);

signals:
    void SettingsChanged(const QString& name, const QVariant& newValue);
    void SettingsReverted();
    void OpenWelcomeWindowChanged(bool newValue);
    void MonitorSelectionChanged(int newValue);
    void ShowApplicationIconsChanged(int newValue);
    void AntialiasingChanged(bool newValue);
    void CameraTransitionTypeChanged(int newValue);
    void WhenPluggedPowerChanged(int newValue);
    void WhenOnBatteryPowerChanged(int newValue);
    void OperationModeChanged(int newValue);
    void StartAtLoginChanged(bool newValue);
    void DisableAutoUpdateChanged(bool newValue);
    void ForceUpdateChanged(bool newValue);
    void LanguageSelectionChanged(QString newValue);
    void ReleaseChannelChanged(QString newValue);
    void ShowFPSChanged(bool newValue);
    void ShowWindowChanged(bool newValue);
    void SoundsVolumeInScreenSaverModeChanged(int newValue);
    void SoundsVolumeInWallpaperModeChanged(int newValue);
    void ScreenSaverModeIdleTimeChanged(int newValue);
    void RequirePasswordChanged(bool newValue);
    void ScreensaverShortcutChanged(QString newValue);
    void CycleWallpapersChanged(bool newValue);
    void CyclingPeriodNumberChanged(int newValue);
    void PlaylistIDChanged(int newValue);
    void ShuffleWallpapersChanged(bool newValue);
    void WallpaperNumberChanged(int newValue);
    void WallpaperSortingTypeChanged(int newValue);


private:
    Settings();
    static Settings* Create();

    void Load();
    QVariant CachedValue(const char* key) const;
    bool IsCached(const std::string& key) const;
    // A cached value as the key's type would read it; false when the key is not cached.
    bool ReadCached(const std::string& key, QVariant& value) const;
    QVariant ReadByName(const QString& key, const QVariant& defaultValue);
    void WriteByName(const QString& key, const QVariant& value);
    void DispatchToObservers(const QString& name);

    template <typename T>
    void SetCached(const char* key, const T& value, void (Settings::*changed)(T));

    mutable std::mutex m_CacheMutex;
    std::map<std::string, QVariant> m_Cache;
};
