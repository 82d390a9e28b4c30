// The steps of the scene's set-up, frame and set exchanges that belong to its
// surroundings beyond the sharks and the open water: the remoras and pilot
// fish, the seaweed and falling leaves and the mip-map biases. Each is
// called where the scene's order puts it.
#include "Finnavar/Finnavar/Finnavar.h"

#include "Finnavar/Units/Shark.h"

#include "Common/Materials/MipMapBiases.h"

#include <GrassCell.h>
#include <GrassController.h>
#include <GrassPatch.h>
#include <LeafController.h>
#include <TruncateToInt.h>
#include <util.h>

#include <OgreBone.h>
#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSkeletonInstance.h>
#include <OgreStringConverter.h>

#include <algorithm>

namespace Finnavar3D
{
namespace
{
const char* const kRemora = "Finnavarucker01";
const char* const kPilotFish = "Pilotfish01";
constexpr float kDefaultPilotFishPerShark = 3.0f;
}

void CFinnavar::InitRemoras()
{
    m_Remoras.LoadParameters(&tuning);
    m_Remoras.Create(sceneManager, kRemora, &m_Units);
    for (const auto& remora : m_Remoras.GetRemoras())
    {
        if (Ogre::SkeletonInstance* skeleton = remora->GetEntity()->getSkeleton())
        {
            for (Ogre::Bone* bone : skeleton->getBones())
                bone->setManuallyControlled(true);
            skeleton->setBindingPose();
        }
        remora->GetBodyWave().InitBones(remora->GetEntity(), std::string(kRemora) + "Bone_Body");
    }
    m_Remoras.InitMaterials(bumpEnabled);
    m_Remoras.LoadParameters(&tuning);
    m_RemorasCreated = true;
}

void CFinnavar::InitPilotFish()
{
    const float perShark = GetParameter("PilotFish.InitParameters.NumPerShark", kDefaultPilotFishPerShark);
    const int count = std::max(TruncateToInt(perShark), 0) * static_cast<int>(m_Units.GetUnits().size());
    m_PilotFish.Create(sceneManager, kPilotFish, count, &m_Units);
    for (const auto& fish : m_PilotFish.GetFish())
        fish->Init(&m_Units);
    m_PilotFish.InitMaterials(bumpEnabled);
    m_PilotFish.LoadParameters(&tuning);
    // The clones copy the hidden model: they show as the option says.
    m_PilotFish.SetVisible(pilotFishEnabled);
    m_PilotFishCreated = true;
}

void CFinnavar::ReleaseCompanions()
{
    m_PilotFish.ReleaseSharks();
    m_Remoras.DetachAll();
}

void CFinnavar::JoinCompanions()
{
    for (const SchoolRecord& school : m_Schools)
    {
        for (const auto& unit : m_Units.GetUnits())
            static_cast<Shark*>(unit.get())->m_Schools.push_back(school.area.get());
    }
    m_PilotFish.AssignShark();
    m_Remoras.AttachToAll();
    m_Remoras.SetVisible(remorasEnabled);
}

void CFinnavar::InitMipMapBiases()
{
    ::InitMipMapBiases(sceneManager, *this);
}

void CFinnavar::InitGrass()
{
    if (!grassEnabled)
    {
        for (int number = 1;; ++number)
        {
            const std::string name = FormatString("Grass_Surface%02i", number);
            if (!sceneManager->hasEntity(name))
                break;
            sceneManager->getEntity(name)->setVisible(false);
        }
        return;
    }
    if (m_Grass)
        return;
    const int quality = Ogre::StringConverter::parseInt(options["GraphicsQuality"], 0);
    m_Grass = std::make_unique<GrassController>(sceneManager, &tuning, "Grass", quality);
}

void CFinnavar::ShowGrass(bool visible)
{
    for (const auto& patch : m_Grass->GetPatches())
    {
        for (const auto& cell : patch->GetCells())
        {
            if (Ogre::Entity* entity = cell->GetEntity())
                entity->setVisible(visible);
        }
    }
}

void CFinnavar::InitLeaves()
{
    m_Leaves = std::make_unique<LeafController>(sceneManager, &tuning, "Leaves.txt", "Leaves");
}
}
