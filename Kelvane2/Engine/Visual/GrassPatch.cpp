#include "GrassPatch.h"

#include "EngineLookups.h"
#include "GrassCell.h"
#include "GrassController.h"
#include "PassAlphaRejection.h"

#include <CUnitSurface.h>
#include <EngineLog.h>
#include <MaterialCloning.h>
#include <MeshUtil.h>
#include <RandomGenerators.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreGpuProgramParams.h>
#include <OgreMaterialManager.h>
#include <OgrePass.h>
#include <OgrePixelFormat.h>
#include <OgreSceneManager.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>
#include <OgreViewport.h>

#include <algorithm>
#include <cmath>

namespace
{
// Folds a texture coordinate back into [0, 1].
float Fold(float value)
{
    value = std::fabs(value);
    return value > 1.0f ? 2.0f - value : value;
}

}

GrassPatch::GrassPatch(GrassController* controller, Ogre::SceneManager* sceneManager)
    : m_Controller(controller)
    , m_SceneManager(sceneManager)
{
}

GrassPatch::~GrassPatch()
{
    for (const std::unique_ptr<GrassCell>& cell : m_Cells)
        cell->Destroy();
    if (m_GrassMaterial)
        Ogre::MaterialManager::getSingleton().remove(m_GrassMaterial);
}

bool GrassPatch::Init(const GrassGenerationParams& params)
{
    m_Params = params;
    if (!Prepare())
        return false;
    GenerateCells();
    for (const std::unique_ptr<GrassCell>& cell : m_Cells)
        cell->ClearInstances();
    UpdateShaderParameters();
    m_Ready = true;
    return true;
}

Ogre::Pass* GrassPatch::GetGrassPass() const
{
    return FindFirstPass(m_GrassMaterial);
}

void GrassPatch::SetAlphaRejection(Ogre::CompareFunction function, unsigned char value)
{
    SetPassAlphaRejection(*GetGrassPass(), function, value);
}

bool GrassPatch::Prepare()
{
    if (!m_Params.Validate())
    {
        LogEngineMessage("Error while generating grass. Bad parameters passed.");
        return false;
    }
    m_Surface = m_Params.ReadySurface;
    if (!m_Surface && m_Controller)
        m_Surface = m_Controller->GetSurface(m_Params.Surface, m_Params.WidthCells, m_Params.HeightCells);
    if (!m_Surface)
    {
        LogEngineMessage("Error while generating grass. Unable to generate surface.");
        return false;
    }
    if (m_Params.Sample->getNumSubEntities() != 1)
    {
        LogEngineMessage(FormatString(
            "Error while generating grass. Grass sample(\"%s\") has wrong number of meshes. One mesh required.",
            m_Params.Sample->getName().c_str()));
        return false;
    }
    if (!PrepareMaterial())
    {
        LogEngineMessage("Error while generating grass. No material \"Grass\" to clone.");
        return false;
    }
    if (m_Params.Surface->getNumSubEntities() > 1)
        LogEngineMessage(
            FormatString("Warning. Grass surface must contain one mesh. \"%s\"", m_Params.Surface->getName().c_str()));
    return true;
}

bool GrassPatch::PrepareMaterial()
{
    const std::string name = MakeUniqueName("GrassMaterial");
    m_SampleMaterial = m_Params.Sample->getSubEntity(0)->getMaterial();
    CloneMaterial("Grass", name, Ogre::RGN_DEFAULT);
    m_GrassMaterial = Ogre::MaterialManager::getSingleton().getByName(name);

    Ogre::Pass* grass = GetGrassPass();
    const Ogre::Pass* sample = FindFirstPass(m_SampleMaterial);
    if (!grass)
        return false;
    if (sample)
    {
        SetAlphaRejection(sample->getAlphaRejectFunction(), sample->getAlphaRejectValue());
        // A sample unit without a texture leaves the template's own (OGRE refuses empty names).
        if (sample->getNumTextureUnitStates() > 0 && grass->getNumTextureUnitStates() > 0 &&
            !sample->getTextureUnitState(0)->getTextureName().empty())
            grass->getTextureUnitState(0)->setTextureName(sample->getTextureUnitState(0)->getTextureName());
    }
    Ogre::TextureUnitState* lightmap = grass->getTextureUnitState("Lightmap");
    const Ogre::Pass* ground = m_Params.Surface->getNumSubEntities() > 0
                                   ? FindFirstPass(m_Params.Surface->getSubEntity(0)->getMaterial())
                                   : nullptr;
    const Ogre::TextureUnitState* groundLightmap = ground ? ground->getTextureUnitState("Lightmap") : nullptr;
    if (lightmap && groundLightmap && !groundLightmap->getTextureName().empty())
        lightmap->setTextureName(groundLightmap->getTextureName());
    else
        LogEngineMessage(FormatString("Warning. Grass surface \"%s\" has no lightmap.",
                                      m_Params.Surface->getName().c_str()));
    return true;
}

void GrassPatch::GenerateCells()
{
    const RegularNet& ground = m_Surface->GetGrid();
    const int widthSubAreas = m_Params.WidthSubAreas;
    const int heightSubAreas = m_Params.HeightSubAreas;
    for (int i = 0; i < widthSubAreas; ++i)
    {
        for (int j = 0; j < heightSubAreas; ++j)
        {
            m_Cells.push_back(std::make_unique<GrassCell>(
                m_SceneManager, this, ground.OriginX + static_cast<float>(i) * ground.Width / widthSubAreas,
                ground.OriginY + static_cast<float>(j) * ground.Height / heightSubAreas,
                ground.OriginX + static_cast<float>(i + 1) * ground.Width / widthSubAreas,
                ground.OriginY + static_cast<float>(j + 1) * ground.Height / heightSubAreas));
        }
    }

    const long long wanted = static_cast<long long>(static_cast<float>(m_Params.WidthCells) * m_Params.GrassPerCell *
                                                    static_cast<float>(m_Params.HeightCells));
    long long placed = 0;
    for (long long attempt = 0; attempt < 10 * wanted && placed < wanted; ++attempt)
    {
        if (TryPlaceInstance())
            ++placed;
    }
    BuildCells();
}

bool GrassPatch::TryPlaceInstance()
{
    const RegularNet& ground = m_Surface->GetGrid();
    const float x = ground.OriginX + ground.Width * RandomFloat(0.0f, 1.0f);
    const float y = ground.OriginY + ground.Height * RandomFloat(0.0f, 1.0f);
    Ogre::Vector3 point;
    if (!m_Surface->GetSurfacePosition(point, x, y))
        return false;
    const float value = HeightMapValue(x, y);
    if (value == 0.0f || value < static_cast<float>(m_Params.MinHeight) * 0.003921568859f)
        return false;
    const auto cell = std::find_if(m_Cells.begin(), m_Cells.end(),
                                   [x, y](const std::unique_ptr<GrassCell>& c) { return c->Contains(x, y); });
    if (cell == m_Cells.end())
        return false;
    const float r = RandomFloat(0.0f, 1.0f);
    const float scale = (value - r * m_Params.MaxScaleDelta * value) * m_Params.TotalScale;
    (*cell)->AddInstance(Ogre::Vector3(x, y, point.z), scale);
    return true;
}

float GrassPatch::HeightMapValue(float x, float y) const
{
    const Ogre::Image& image = m_Params.HeightMap;
    const uint32_t width = image.getWidth();
    const uint32_t height = image.getHeight();
    if (width == 0 || height == 0)
        return 1.0f;
    const RegularNet& ground = m_Surface->GetGrid();
    const float u = Fold((x - ground.OriginX) / ground.Width);
    const float v = Fold(1.0f - (y - ground.OriginY) / ground.Height);
    const uint32_t column = std::min(static_cast<uint32_t>(static_cast<float>(width) * u), width - 1);
    const uint32_t row = std::min(static_cast<uint32_t>(static_cast<float>(height) * v), height - 1);
    const size_t bytesPerPixel = Ogre::PixelUtil::getNumElemBytes(image.getFormat());
    Ogre::ColourValue colour;
    Ogre::PixelUtil::unpackColour(&colour, image.getFormat(),
                                  image.getData() + (size_t(row) * width + column) * bytesPerPixel);
    return colour.r;
}

void GrassPatch::BuildCells()
{
    for (const std::unique_ptr<GrassCell>& cell : m_Cells)
    {
        if (cell->GetInstanceCount() == 0)
            cell->Destroy();
    }
    m_Cells.erase(std::remove_if(m_Cells.begin(), m_Cells.end(),
                                 [](const std::unique_ptr<GrassCell>& cell) { return cell->GetInstanceCount() == 0; }),
                  m_Cells.end());

    const Ogre::Vector3 low = GetMeshWorldMin(m_Params.Sample);
    const Ogre::Vector3 high = GetMeshWorldMax(m_Params.Sample);
    const float margin = std::max(high.x - low.x, high.y - low.y) * 0.5f;
    const float sampleHeight = high.z - low.z;
    for (const std::unique_ptr<GrassCell>& cell : m_Cells)
    {
        cell->SetCorners(margin, sampleHeight);
        cell->BuildMesh();
        cell->FillMesh();
    }
}

void GrassPatch::UpdateShaderParameters()
{
    const Ogre::Pass* pass = GetGrassPass();
    if (!pass || !pass->hasVertexProgram())
        return;
    const Ogre::GpuProgramParametersSharedPtr parameters = pass->getVertexProgramParameters();
    const Ogre::Vector4 distort[3] = {m_Waves.DistortX, m_Waves.DistortY, m_Waves.DistortZ};
    m_Waves.Send(parameters, distort, 1.0f, m_Clock.elapsed);
    const RegularNet& ground = m_Surface->GetGrid();
    parameters->setNamedConstant("groundVector",
                                 Ogre::Vector4(1.0f / ground.Width, 1.0f / ground.Height, ground.OriginX, ground.OriginY));
    parameters->setNamedConstant("grassDistance", Ogre::Vector4(m_MaxDrawDistance - 1000.0f, 0.001f, 0.0f, 0.0f));
}

void GrassPatch::Update()
{
    if (!m_Ready)
        return;
    const Ogre::Viewport* viewport = m_SceneManager->getCurrentViewport();
    if (!viewport)
        return;
    if (const Ogre::Camera* camera = viewport->getCamera())
    {
        const Ogre::Vector3 eye = camera->getDerivedPosition();
        for (const std::unique_ptr<GrassCell>& cell : m_Cells)
            cell->UpdateCameraDistance(eye);
    }
    for (const std::unique_ptr<GrassCell>& cell : m_Cells)
        cell->GetEntity()->setVisible(cell->GetCameraDistance() <= m_MaxDrawDistance);

    m_Clock.Advance();
    const Ogre::Pass* pass = GetGrassPass();
    if (pass && pass->hasVertexProgram())
    {
        const Ogre::GpuProgramParametersSharedPtr parameters = pass->getVertexProgramParameters();
        if (parameters->_findNamedConstantDefinition("time"))
            parameters->setNamedConstant("time", m_Clock.elapsed);
    }
}
