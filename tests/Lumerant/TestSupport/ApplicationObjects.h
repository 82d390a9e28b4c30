#pragma once

#include <AnalyticsSession.h>
#include <ProductManager.h>
#include <ScreensaverController.h>
#include <Store.h>
#include <ZtAnalytics.h>

#include <QCoreApplication>
#include <QEvent>

// Lets go of the program-wide objects a test reached through their
// instances (controller, product manager, content store, analytics), and of
// what they left for deferred deletion, so the next test starts without them.
inline void ReleaseApplicationObjects()
{
    delete ScreensaverController::Instance();
    delete ProductManager::Instance();
    delete Store::Instance();
    AnalyticsSession::End();
    ZtAnalytics::ReleaseInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
