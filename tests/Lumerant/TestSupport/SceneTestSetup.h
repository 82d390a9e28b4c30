#pragma once

#include "Lumerant/TestSupport/TestSceneWallpaper.h"

#include <Settings.h>

#include <QDir>
#include <QImage>

// Prepares the working folder for scenes run through the real controller: a
// loading logo of a colour of the test's own (the faders show it) and the test
// scene host registered. False when the logo cannot be written.
inline bool PrepareSceneWorkingFolder(QRgb logoColour)
{
    QImage logo(960, 320, QImage::Format_ARGB32);
    logo.fill(logoColour);
    QDir().mkpath(QStringLiteral("Images"));
    if (!logo.save(QStringLiteral("Images/loading_logo_en_2x.png")))
        return false;
    TestSceneWallpaper::Register();
    return true;
}

// Settings that keep scene tests quick: English, no antialiasing, no session
// lock, wallpaper mode on the first display, a long idle time before the screen saver.
inline void UseQuickSceneSettings()
{
    Settings* settings = Settings::Instance();
    settings->SetLanguageSelection(QStringLiteral("en"));
    settings->SetAntialiasing(false);
    settings->SetRequirePassword(false);
    settings->SetOperationMode(0);
    settings->SetMonitorSelection(0);
    settings->SetScreenSaverModeIdleTime(10);
}
