#include "StartupWiring.h"

#include "PSTagController.h"
#include "ProductManager.h"
#include "QGlobalShortcut.h"
#include "ScreensaverController.h"
#include "Settings.h"

#include <CDisplayWindowList.h>

#include <QDebug>
#include <QKeySequence>

bool InitProductManager()
{
    ProductManager* manager = ProductManager::Instance();
    qDebug() << "InitProductManager" << ":" << "Loading products.";
    if (!manager->LoadProducts())
        return false;
    const std::shared_ptr<PSTagController> tags = PSTagController::Instance();
    manager->SetFilterProcessor(tags->GetSelectedTags().empty() ? nullptr : tags);
    manager->UpdateProductList();
    return true;
}

void WireScreensaverController()
{
    ScreensaverController* controller = ScreensaverController::Instance();
    controller->StartInputPump();
    controller->StartIdleCheck();
    Settings* settings = Settings::Instance();
    auto* shortcut = new QGlobalShortcut(controller);
    controller->SetShortcut(shortcut);
    shortcut->setShortcut(QKeySequence::fromString(settings->GetScreensaverShortcut(), QKeySequence::PortableText));
    QObject::connect(settings, &Settings::ScreensaverShortcutChanged, controller,
                     &ScreensaverController::OnShortcutChanged);
    QObject::connect(shortcut, &QGlobalShortcut::activated, controller, &ScreensaverController::StartScreensaverMode);
}

void HideDisplayWindows()
{
    for (CDisplayWindowEntry& entry : CDisplayWindowList::Instance()->entries)
    {
        entry.active = false;
        entry.wallpaperWindow->SetVisible(false);
        entry.screensaverWindow->SetVisible(false);
    }
}
