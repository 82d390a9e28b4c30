#pragma once

#include "LumerantTestApp.h"
#include "PSProduct.h"
#include "PSProductList.h"
#include "PSTagController.h"

// A test application for the catalogue's classes. The catalogue keeps some
// state per process (the tag controller, the languages of the texts, the tests
// of which products can play and which come with the program); it goes back to its start when the
// application goes, so the next test loads its own files.
class CatalogueTestApp : public LumerantTestApp
{
public:
    using LumerantTestApp::LumerantTestApp;

    ~CatalogueTestApp()
    {
        PSTagController::ReleaseInstance();
        PSTagController::SetLanguage(QStringLiteral("en"));
        PSProduct::SetLanguage(QStringLiteral("en"));
        PSProductList::SetAvailabilityTest([](PSProductPtr) { return true; });
        PSProductList::SetBuiltInTest([](PSProductPtr) { return true; });
    }
};
