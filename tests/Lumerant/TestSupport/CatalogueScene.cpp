#include "Lumerant/TestSupport/CatalogueScene.h"

#include "Lumerant/TestSupport/HostSteps.h"
#include "Lumerant/TestSupport/SceneKits.h"

#include <BaseApplication.h>
#include <LMScreensaver.h>
#include <WallpaperFactory.h>

CatalogueScene::CatalogueScene() = default;

CatalogueScene::~CatalogueScene()
{
    if (m_Adopted)
        HostSteps::Release(*m_Host);
    m_Harness.reset();
}

bool CatalogueScene::Load(const CatalogueEntry& entry, SceneHarnessOptions options)
{
    const auto creator = WallpaperFactory::FindClass(entry.className);
    if (creator == WallpaperFactory::ClassMapEnd())
        return Fail("no scene host is called " + entry.className);
    m_Host = creator->second(SceneKits::FolderOf(entry.className), entry.options);
    options.skipBaseMaterials = m_Host->m_SkipBaseMaterials;
    BaseApplication* application = HostSteps::TakeApplication(*m_Host, options.options);
    if (!application)
        return Fail("the host " + entry.className + " makes no application (is its kit built?)");
    m_Harness = std::make_unique<SceneHarness>(application, options);
    if (!m_Harness->Load())
        return Fail("the scene does not load (the engine log says why)");
    HostSteps::Adopt(*m_Host, application);
    m_Adopted = true;
    return true;
}

bool CatalogueScene::Fail(const std::string& reason)
{
    m_Error = reason;
    return false;
}
