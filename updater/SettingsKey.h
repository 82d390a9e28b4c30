#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class QSettings;

// The main program's settings (organisation "Orvella", application
// "Lumerant", Qt's native format), seen the way the companion programs use
// them: typed reads with defaults, writes, and the deletions of the update
// schedule and of the reset. The companions never create the settings: while
// the file does not exist, reads give their defaults and writes do nothing.
class SettingsKey
{
public:
    // The top level, or the group of that name.
    explicit SettingsKey(const std::string& subkey = std::string());
    ~SettingsKey();
    SettingsKey(const SettingsKey&) = delete;
    SettingsKey& operator=(const SettingsKey&) = delete;

    bool IsOpen() const;

    // Empty when missing or longer than 259 characters; cut at a NUL.
    std::string ReadString(const std::string& name) const;
    // True exactly for the text "true".
    bool ReadBool(const std::string& name) const;
    // 0 when missing or not an unsigned 32-bit number.
    std::uint32_t ReadDword(const std::string& name) const;

    void WriteString(const std::string& name, const std::string& text);
    void WriteDword(const std::string& name, std::uint32_t value);

    // Deletes "ScheduledUpdateBuild", "ScheduledUpdatePath" and "ScheduledUpdateArgs".
    void DeleteScheduledUpdate();
    // Deletes every value of this key (subkey empty) or of its group subkey;
    // other groups keep theirs.
    void DeleteAllValues(const std::string& subkey);
    // The crash dialog's reset: every value of the key and of "Product Selection".
    static void ResetSettings();

private:
    bool Exists() const;

    mutable std::mutex m_mutex;
    std::unique_ptr<QSettings> m_settings;
    std::string m_subkey;
};
