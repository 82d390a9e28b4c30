#include "SettingsKey.h"

#include "UpdaterSettings.h"

#include <QFileInfo>
#include <QSettings>

namespace
{
// The longest text a companion reads, as the installation's tools write it.
const int kMaxStringLength = 259;

QString ToQString(const std::string& text)
{
    return QString::fromStdString(text);
}
}

SettingsKey::SettingsKey(const std::string& subkey)
    : m_settings(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "Orvella", "Lumerant")),
      m_subkey(subkey)
{
    if (!m_subkey.empty())
        m_settings->beginGroup(ToQString(m_subkey));
}

SettingsKey::~SettingsKey() = default;

bool SettingsKey::Exists() const
{
    if (!QFileInfo::exists(m_settings->fileName()))
        return false;
    // Another program may have changed the file meanwhile.
    m_settings->sync();
    if (m_subkey.empty())
        return true;
    m_settings->endGroup();
    const bool found = m_settings->childGroups().contains(ToQString(m_subkey));
    m_settings->beginGroup(ToQString(m_subkey));
    return found;
}

bool SettingsKey::IsOpen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return Exists();
}

std::string SettingsKey::ReadString(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!Exists())
        return std::string();
    QString text = m_settings->value(ToQString(name)).toString();
    if (text.size() > kMaxStringLength)
        return std::string();
    const qsizetype end = text.indexOf(QChar(0));
    if (end >= 0)
        text.truncate(end);
    return text.toStdString();
}

bool SettingsKey::ReadBool(const std::string& name) const
{
    return ReadString(name) == "true";
}

std::uint32_t SettingsKey::ReadDword(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!Exists())
        return 0;
    bool ok = false;
    const uint value = m_settings->value(ToQString(name)).toString().trimmed().toUInt(&ok);
    return ok ? value : 0;
}

void SettingsKey::WriteString(const std::string& name, const std::string& text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!Exists())
        return;
    m_settings->setValue(ToQString(name), ToQString(text));
    m_settings->sync();
}

void SettingsKey::WriteDword(const std::string& name, std::uint32_t value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!Exists())
        return;
    m_settings->setValue(ToQString(name), static_cast<uint>(value));
    m_settings->sync();
}

void SettingsKey::DeleteScheduledUpdate()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!Exists())
        return;
    for (const char* name : {UpdaterSettings::kScheduledUpdateBuild, UpdaterSettings::kScheduledUpdatePath,
                             UpdaterSettings::kScheduledUpdateArgs})
        m_settings->remove(name);
    m_settings->sync();
}

void SettingsKey::DeleteAllValues(const std::string& subkey)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!Exists())
        return;
    if (!subkey.empty())
    {
        if (!m_settings->childGroups().contains(ToQString(subkey)))
            return;
        m_settings->beginGroup(ToQString(subkey));
    }
    // All names first: the list must not change while it is walked.
    const QStringList names = m_settings->childKeys();
    for (const QString& name : names)
        m_settings->remove(name);
    if (!subkey.empty())
        m_settings->endGroup();
    m_settings->sync();
}

void SettingsKey::ResetSettings()
{
    SettingsKey key;
    key.DeleteAllValues(std::string());
    key.DeleteAllValues("Product Selection");
}
