#pragma once

#include "Lumerant/TestSupport/LumerantTestApp.h"
#include "Lumerant/TestSupport/OpenSceneHost.h"

#include <BaseApplication.h>
#include <LMScreensaverSettingsDialog.h>
#include <Settings.h>

#include <QCheckBox>
#include <QSettings>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The settings dialog of a scene whose host keeps the default sound keys,
// opened for the host started on its kit: its four boxes show the keys'
// defaults (sounds off in wallpaper mode, on in screen-saver mode), each box
// writes the key it names, and the scene's music and sounds follow the boxes
// of the mode it plays in.
template <typename Host>
void ExpectTheDefaultSoundDialogDrivesTheScene(const std::string& productKey, const std::filesystem::path& kit)
{
    LumerantTestApp app(productKey + "-dialog");
    Settings::Instance()->SetSoundsVolumeInWallpaperMode(30);
    Settings::Instance()->SetSoundsVolumeInScreenSaverMode(50);
    OpenSceneHost<Host> host(kit, {});
    host.Start();
    ASSERT_NE(nullptr, host.m_App);
    ASSERT_TRUE(host.UsesDefaultSoundSettings());
    QWidget window;
    window.resize(900, 600);
    LMScreensaverSettingsDialog* dialog = host.CreateSettingsDialog(&window);
    dialog->SetShowDefaultSettings(true);
    dialog->Show();

    const auto box = [&window](const char* name) {
        auto* found = window.findChild<QCheckBox*>(QString::fromLatin1(name));
        EXPECT_NE(nullptr, found) << name;
        return found;
    };
    const auto follow = [&host](bool screensaverMode) {
        host.Volumes().m_screensaverMode = screensaverMode;
        host.Volumes().UpdateVolumes(true);
    };
    const struct
    {
        const char* box;
        const char* key;
        bool byDefault;
        bool screensaverMode;
        bool music;
    } boxes[] = {{"swmMusic", "WallpaperSoundsMusic", false, false, true},
                 {"swmAmbient", "WallpaperSoundsAmbient", false, false, false},
                 {"ssmMusic", "ScreensaverSoundsMusic", true, true, true},
                 {"ssmAmbient", "ScreensaverSoundsAmbient", true, true, false}};
    for (const auto& b : boxes)
    {
        SCOPED_TRACE(b.box);
        QCheckBox* check = box(b.box);
        if (!check)
            continue;
        EXPECT_EQ(b.byDefault, check->isChecked());
        follow(b.screensaverMode);
        const bool& playing = b.music ? host.m_App->musicEnabled : host.m_App->soundsEnabled;
        EXPECT_EQ(b.byDefault, playing);
        for (bool wanted : {!b.byDefault, b.byDefault})
        {
            check->setChecked(wanted);
            EXPECT_EQ(wanted, QSettings().value(QString::fromStdString(productKey + "_" + b.key)).toBool());
            follow(b.screensaverMode);
            EXPECT_EQ(wanted, playing);
        }
    }
}
