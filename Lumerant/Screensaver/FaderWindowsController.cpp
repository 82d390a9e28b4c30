#include "FaderWindowsController.h"

#include "FaderWindow.h"

FaderWindowsController::~FaderWindowsController()
{
    for (FaderWindow* fader : m_Faders)
        delete fader;
}

void FaderWindowsController::Add(FaderWindow* fader)
{
    m_Faders.push_back(fader);
}

void FaderWindowsController::DeleteAll()
{
    for (FaderWindow* fader : m_Faders)
        fader->deleteLater();
    m_Faders.clear();
}
