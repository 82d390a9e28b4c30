#include "GrassController.h"

#include "GrassGenerationParams.h"
#include "GrassPatch.h"

#include <CUnitSurface.h>
#include <EngineLog.h>
#include <SurfaceObjectHash.h>
#include <TuningControl.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <algorithm>

GrassController::GrassController(Ogre::SceneManager* sceneManager, TuningControl* tuning, const std::string& prefix,
                                 int quality)
    : CTuningControlListener(tuning)
    , m_Prefix(prefix)
    , m_SceneManager(sceneManager)
{
    CreateGrass(quality);
    AddToTuning();
    ApplyAlphaRef();
}

GrassController::~GrassController()
{
    // The links reach into the patches: they go first.
    ClearParameterLinks();
    m_Patches.clear();
}

std::vector<Ogre::Entity*> GrassController::FindNumbered(const char* format) const
{
    std::vector<Ogre::Entity*> found;
    for (int n = 1;; ++n)
    {
        const std::string name = FormatString(format, n);
        if (!m_SceneManager->hasMovableObject(name, "Entity"))
            return found;
        found.push_back(m_SceneManager->getEntity(name));
    }
}

void GrassController::CreateGrass(int quality)
{
    m_Quality = quality;
    m_Surfaces = FindNumbered("Grass_Surface%02i");
    for (Ogre::Entity* surface : m_Surfaces)
    {
        if (GetParameter(m_Prefix + ".Generation." + surface->getName() + ".ShowSurface", 0.0f) < 0.5f)
            surface->setVisible(false);
    }
    m_Samples = FindNumbered("Grass_Sample%02i");
    for (Ogre::Entity* sample : m_Samples)
        sample->setVisible(false);

    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    for (size_t i = 0; i < m_Surfaces.size(); ++i)
    {
        Ogre::Entity* surface = m_Surfaces[i];
        for (size_t j = 0; j < m_Samples.size(); ++j)
        {
            Ogre::Entity* sample = m_Samples[j];
            const int surfaceNumber = static_cast<int>(i + 1);
            const int sampleNumber = static_cast<int>(j + 1);
            if (GetParameter(m_Prefix + ".Generation." + surface->getName() + "." + sample->getName(), 0.0f) <= 0.5f)
                continue;
            AddQualityParameters(surface->getName() + FormatString("_%02i", sampleNumber));
            std::string heightMap = FormatString("Grass_Surface%02i_%02i.jpg", surfaceNumber, sampleNumber);
            if (!groups.resourceExistsInAnyGroup(heightMap))
                heightMap = FormatString("Grass_Surface%02i_01.jpg", surfaceNumber);
            CreateGrassPatch(surface, sample, sampleNumber, heightMap, quality);
        }
    }
}

void GrassController::AddQualityParameters(const std::string& pairName)
{
    for (int q = 0; q <= 4; ++q)
    {
        const std::string b = m_Prefix + FormatString(".Generation.Quality%i.", q) + pairName;
        GetParameter(b + ".GrassPerCell", 1.0f);
        GetParameter(b + ".MinHeight", 10.0f);
        GetParameter(b + ".TotalScale", 100.0f);
        GetParameter(b + ".MaxScaleDelta", 10.0f);
        GetParameter(b + ".UseSoftGrass", 0.0f);
    }
}

void GrassController::CreateGrassPatch(Ogre::Entity* surface, Ogre::Entity* sample, int samplePosition,
                                       const std::string& heightMapName, int quality)
{
    if (quality > 4)
        return;
    const std::string pair = surface->getName() + FormatString("_%02i", samplePosition);
    const std::string b = m_Prefix + FormatString(".Generation.Quality%i.", quality) + pair;
    const std::string d = m_Prefix + ".Generation." + surface->getName() + ".Subdivisions";
    const float maxScaleDelta = GetParameter(b + ".MaxScaleDelta", 20.0f);
    const float totalScale = GetParameter(b + ".TotalScale", 100.0f);
    const float minHeight = GetParameter(b + ".MinHeight", 30.0f);
    const float heightSubAreas = GetParameter(d + ".HeightSubAreas", 3.0f);
    const float widthSubAreas = GetParameter(d + ".WidthSubAreas", 3.0f);
    const float grassPerCell = GetParameter(b + ".GrassPerCell", 3.0f);
    const float heightCells = GetParameter(d + ".HeightCells", 10.0f);
    const float widthCells = GetParameter(d + ".WidthCells", 10.0f);

    GrassGenerationParams params;
    params.Sample = sample;
    params.Surface = surface;
    params.HeightCells = static_cast<int32_t>(heightCells);
    params.WidthCells = static_cast<int32_t>(widthCells);
    params.GrassPerCell = grassPerCell;
    params.HeightSubAreas = std::max(static_cast<int32_t>(heightSubAreas), 1);
    params.WidthSubAreas = std::max(static_cast<int32_t>(widthSubAreas), 1);
    params.MinHeight = std::clamp(static_cast<int32_t>(minHeight), 0, 255);
    params.TotalScale = std::max(totalScale * 0.01f, 0.0f);
    params.MaxScaleDelta = std::clamp(maxScaleDelta * 0.01f, 0.0f, 1.0f);
    params.HeightMapName = heightMapName;
    params.LoadHeightMap();

    auto patch = std::make_unique<GrassPatch>(this, m_SceneManager);
    if (patch->Init(params))
        m_Patches.push_back(std::move(patch));
}

template <typename Change>
void GrassController::ChangePatches(Change change)
{
    for (const std::unique_ptr<GrassPatch>& patch : m_Patches)
    {
        change(*patch);
        patch->UpdateShaderParameters();
    }
}

void GrassController::AddToTuning()
{
    const std::string distort = m_Prefix + ".WaveDistort.";
    for (const char* axis : {"X", "Y", "Z"})
        GetParameter(distort + axis, 1.0f);
    AddParameterLink(distort + "X", distort + "Y", distort + "Z", [this](float x, float y, float z) {
        ChangePatches([&](GrassPatch& patch) {
            patch.m_Waves.DistortX = Ogre::Vector4(x, x, x, x);
            patch.m_Waves.DistortY = Ogre::Vector4(y, y, y, y);
            patch.m_Waves.DistortZ = Ogre::Vector4(z, z, z, z);
        });
    });
    WaveParameters::LinkBlocks(*this, m_Prefix, [this](WaveParameters::Field field, const Ogre::Vector4& value) {
        ChangePatches([&](GrassPatch& patch) { patch.m_Waves.*field = value; });
    });

    if (m_TuningControl)
    {
        for (const char* channel : {"Ambient.Grass.r", "Ambient.Grass.g", "Ambient.Grass.b"})
            m_TuningControl->GetParameter(channel, 1.0f);
    }
    AddParameterLink("Ambient.Grass.r", "Ambient.Grass.g", "Ambient.Grass.b",
                     [this](float r, float g, float b) { SetColourFactor(Ogre::Vector4(r, g, b, 1.0f)); });

    const std::string distance = m_Prefix + ".MaxDrawDistance";
    GetParameter(distance, 1000.0f);
    AddParameterLink(distance,
                     [this](float v) { ChangePatches([v](GrassPatch& patch) { patch.m_MaxDrawDistance = v; }); });
}

void GrassController::SetColourFactor(const Ogre::Vector4& colour)
{
    ChangePatches([&](GrassPatch& patch) { patch.m_Waves.ColourFactor = colour; });
}

void GrassController::ApplyAlphaRef()
{
    for (const std::unique_ptr<GrassPatch>& patch : m_Patches)
    {
        const Ogre::MaterialPtr& sampleMaterial = patch->GetSampleMaterial();
        const Ogre::Pass* sample = sampleMaterial && sampleMaterial->getNumTechniques() > 0 &&
                                           sampleMaterial->getTechnique(0)->getNumPasses() > 0
                                       ? sampleMaterial->getTechnique(0)->getPass(0)
                                       : nullptr;
        const float fallback = sample ? static_cast<float>(sample->getAlphaRejectValue()) : 0.0f;
        const float value = GetParameter(m_Prefix + ".AlphaRef." + patch->GetParams().Sample->getName(), fallback);
        // Tuning values outside the 8-bit range stop at its ends instead of wrapping.
        const Ogre::Pass* grass = patch->GetGrassPass();
        patch->SetAlphaRejection(grass->getAlphaRejectFunction(),
                                 static_cast<unsigned char>(std::clamp(static_cast<int>(value), 0, 255)));
    }
}

CUnitSurface* GrassController::GetSurface(Ogre::Entity* surface, int widthCells, int heightCells)
{
    const auto cached = m_SurfaceCache.find(surface);
    if (cached != m_SurfaceCache.end())
        return cached->second.surface.get();

    auto field = std::make_unique<CUnitSurface>();
    const std::string fileName = surface->getName() + ".bin";
    if (field->Load(fileName, SurfaceObjectHash::Of(surface)))
    {
        field->LinkNodes();
        field->GetRandomNodePosition();
        field->SetValid(true);
    }
    else
    {
        LogEngineMessage(
            FormatString("Error loading grass surface %s at GrassController::GetSurface.", fileName.c_str()));
        if (!field->Generate(surface, widthCells, heightCells))
        {
            LogEngineMessage(
                "Error while generating grass. Unable to generate surface at GrassController::GetSurface.");
            return nullptr;
        }
    }
    CUnitSurface* result = field.get();
    m_SurfaceCache.emplace(surface, SurfaceCacheEntry{std::move(field), widthCells, heightCells});
    return result;
}
