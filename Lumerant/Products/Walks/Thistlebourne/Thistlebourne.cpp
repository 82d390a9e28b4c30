#include "Walks/Thistlebourne/Thistlebourne.h"

#include "Walks/Shared/WalkMaterials.h"
#include "Walks/Shared/WalkOptions.h"

#include <CSceneLoader.h>

bool Thistlebourne::createScene()
{
    m_SunRaysEnabled = Walks::OptionOn(options, "EnableSunRays");
    if (!LMBaseApplication::createScene())
        return false;
    Walks::MakeAlphaBlendedMaterialsOpaque();
    return true;
}

void Thistlebourne::InitSounds()
{
    InitSoundGroups(*this);
}

std::vector<CRandomSoundGroup*> Thistlebourne::getSoundGroups()
{
    return SoundGroups();
}

bool Thistlebourne::LoadScene()
{
    CSceneLoader().Load("thistlebourne.SSS", sceneManager);
    return true;
}
