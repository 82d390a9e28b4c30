#include "SettingsKey.h"
#include "UpdaterTestEnvironment.h"

#include "ScopedEnvironment.h"
#include "TestPaths.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <filesystem>

TEST(SettingsKey, BooleansAreTrueOnlyForTheExactText)
{
    UpdaterTestEnvironment environment;
    const std::vector<std::pair<QVariant, bool>> cases = {
        {QVariant(true), true},    {QVariant("true"), true},  {QVariant("True"), false}, {QVariant("TRUE"), false},
        {QVariant("true "), false}, {QVariant("1"), false},    {QVariant(1), false},      {QVariant(false), false}};
    SettingsKey key;
    for (const auto& entry : cases)
    {
        environment.Set("StartAtLogin", entry.first);
        EXPECT_EQ(key.ReadBool("StartAtLogin"), entry.second) << entry.first.toString().toStdString();
    }
    EXPECT_FALSE(key.ReadBool("Missing"));
}

TEST(SettingsKey, StringsAndNumbersReadWithTheirDefaults)
{
    UpdaterTestEnvironment environment;
    SettingsKey key;
    environment.Set("ExePath", QString(259, 'a'));
    EXPECT_EQ(key.ReadString("ExePath"), std::string(259, 'a'));
    environment.Set("ExePath", QString(260, 'a'));
    EXPECT_EQ(key.ReadString("ExePath"), "");
    EXPECT_EQ(key.ReadString("Missing"), "");

    const std::vector<std::pair<QVariant, std::uint32_t>> numbers = {
        {QVariant(540), 540}, {QVariant("541"), 541}, {QVariant(4294967295u), 4294967295u},
        {QVariant("-1"), 0},  {QVariant("abc"), 0},   {QVariant(""), 0}};
    for (const auto& entry : numbers)
    {
        environment.Set("UNBuild", entry.first);
        EXPECT_EQ(key.ReadDword("UNBuild"), entry.second) << entry.first.toString().toStdString();
    }
    EXPECT_EQ(key.ReadDword("Missing"), 0u);
}

TEST(SettingsKey, WritesLandInTheMainProgramsSettingsFile)
{
    UpdaterTestEnvironment environment;
    SettingsKey key;
    key.WriteString("ScheduledUpdatePath", "/tmp/x/Setup \xC3\xA9.sh");
    key.WriteDword("ScheduledUpdateBuild", 540);

    // Another process reading the same file sees them at once.
    QSettings reader(QString::fromStdString(environment.configFolder + "/Orvella/Lumerant.conf"),
                     QSettings::IniFormat);
    EXPECT_EQ(reader.value("ScheduledUpdatePath").toString().toStdString(), "/tmp/x/Setup \xC3\xA9.sh");
    EXPECT_EQ(reader.value("ScheduledUpdateBuild").toUInt(), 540u);

    // And the key sees what another writer changed meanwhile.
    reader.setValue("ReleaseChannel", "beta");
    reader.sync();
    EXPECT_EQ(key.ReadString("ReleaseChannel"), "beta");
}

TEST(SettingsKey, WithoutASettingsFileReadsGiveDefaultsAndWritesCreateNothing)
{
    const std::string folder = TestPaths::MakeTempDir("config");
    ScopedEnvironment configuration;
    configuration.Set("XDG_CONFIG_HOME", folder);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(folder));

    SettingsKey key;
    EXPECT_FALSE(key.IsOpen());
    key.WriteString("UNBuild", "1");
    key.WriteDword("ScheduledUpdateBuild", 2);
    key.DeleteScheduledUpdate();
    SettingsKey::ResetSettings();
    EXPECT_EQ(key.ReadString("UNBuild"), "");
    EXPECT_EQ(key.ReadDword("ScheduledUpdateBuild"), 0u);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST(SettingsKey, DeleteScheduledUpdateRemovesOnlyTheScheduleValues)
{
    UpdaterTestEnvironment environment;
    environment.Set("ScheduledUpdateBuild", 540);
    environment.Set("ScheduledUpdatePath", "/tmp/Setup.sh");
    environment.Set("ScheduledUpdateArgs", "/SILENT");
    environment.Set("UNBuild", 539);

    SettingsKey key;
    key.DeleteScheduledUpdate();
    key.DeleteScheduledUpdate(); // nothing left: no error
    EXPECT_FALSE(environment.Has("ScheduledUpdateBuild"));
    EXPECT_FALSE(environment.Has("ScheduledUpdatePath"));
    EXPECT_FALSE(environment.Has("ScheduledUpdateArgs"));
    EXPECT_EQ(environment.Get("UNBuild").toInt(), 539);
}

TEST(SettingsKey, ResetDeletesTheValuesOfTheKeyAndOfProductSelectionOnly)
{
    UpdaterTestEnvironment environment;
    environment.Set("ExePath", "/opt/Lumerant/Lumerant");
    environment.Set("StartAtLogin", true);
    environment.Set("Product Selection/Current", "Tarnwick");
    environment.Set("Playlists/List", "Favourites");

    SettingsKey::ResetSettings();
    SettingsKey::ResetSettings(); // a second press finds nothing to delete

    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Orvella", "Lumerant");
    EXPECT_TRUE(settings.childKeys().isEmpty());
    EXPECT_FALSE(settings.contains("Product Selection/Current"));
    EXPECT_EQ(settings.value("Playlists/List").toString(), "Favourites");
    EXPECT_TRUE(SettingsKey().IsOpen());
}

TEST(SettingsKey, AGroupKeyIsOpenOnlyWhenTheGroupExists)
{
    UpdaterTestEnvironment environment;
    EXPECT_FALSE(SettingsKey("Product Selection").IsOpen());
    environment.Set("Product Selection/Current", "Tarnwick");
    SettingsKey group("Product Selection");
    EXPECT_TRUE(group.IsOpen());
    EXPECT_EQ(group.ReadString("Current"), "Tarnwick");
}
