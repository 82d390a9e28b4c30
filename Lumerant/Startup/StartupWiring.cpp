#include "StartupWiring.h"

#include "PSTagController.h"
#include "ProductManager.h"

#include <QDebug>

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
