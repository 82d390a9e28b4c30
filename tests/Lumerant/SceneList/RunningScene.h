#pragma once

#include "Lumerant/TestSupport/SceneTestSetup.h"

#include <HostTestTools.h>
#include <PSProduct.h>
#include <ScreensaverController.h>

#include <gtest/gtest.h>

#include <QTest>

#include <filesystem>

// Makes the product, whose class must be the test scene host's, the
// controller's current scene and waits until it plays: started without a fade
// from the current working folder, which gets the resources a scene needs.
// (A scene the controller cannot start stays its current one too, shown stopped.)
inline void RunScene(const PSProductPtr& product)
{
    LinkTestResources(std::filesystem::current_path());
    EXPECT_TRUE(PrepareSceneWorkingFolder(0xFF3060A0));
    UseQuickSceneSettings();
    ScreensaverController* controller = ScreensaverController::Instance();
    controller->SetCurrentProduct(product, false);
    EXPECT_TRUE(QTest::qWaitFor([controller] { return controller->GetState() == ScreensaverController::Playing; },
                                30000))
        << "state " << controller->GetState();
}
