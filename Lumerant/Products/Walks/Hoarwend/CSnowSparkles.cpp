#include "Walks/Hoarwend/CSnowSparkles.h"

#include <EngineLog.h>
#include <MaterialCloning.h>
#include <RandomGenerators.h>
#include <SetNamedConstantIfExists.h>
#include <util.h>

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreHardwareBuffer.h>
#include <OgreImage.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace
{
constexpr float kPi = 3.14159265f;
// Glints float this far above the carrier's surface.
constexpr float kLift = 10.0f;
// A glint whose tilted normal keeps turning away from the light is left
// untilted after this many draws (only a light grazing the surface gets there).
constexpr int kMostTiltDraws = 64;

Ogre::Pass* SnowSparklesFirstPass(const Ogre::MaterialPtr& material)
{
    if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
        return nullptr;
    return material->getTechnique(0)->getPass(0);
}

// The element of buffer source 0, or null.
const Ogre::VertexElement* ElementAtSourceZero(const Ogre::VertexDeclaration& declaration,
                                               Ogre::VertexElementSemantic semantic, unsigned short index)
{
    const Ogre::VertexElement* element = declaration.findElementBySemantic(semantic, index);
    return element && element->getSource() == 0 ? element : nullptr;
}

template <typename T>
T ReadAt(const unsigned char* vertex, const Ogre::VertexElement* element)
{
    T value;
    std::memcpy(&value, vertex + element->getOffset(), sizeof(value));
    return value;
}

// The mathematical remainder: in [0, divisor) for negative values too.
int WrapIndex(int value, int divisor)
{
    const int rest = value % divisor;
    return rest < 0 ? rest + divisor : rest;
}
}

Walks::CSnowSparkles::~CSnowSparkles()
{
    m_Blocks.clear();
    if (m_Material && Ogre::MaterialManager::getSingletonPtr())
        Ogre::MaterialManager::getSingleton().remove(m_Material);
}

void Walks::CSnowSparkles::AddToTuningControl(TuningControl* tuning, const std::string& prefix)
{
    SetTuningControl(tuning);
    const struct
    {
        const char* suffix;
        float value;
    } defaults[] = {
        {".SparkleSize", 1.0f},
        {".SparkleVisibleAngleRange", 100.0f},
        {".SparkleTransparencyMultiplier", 10.0f},
        {".LightDirection.x", 1.0f},
        {".LightDirection.y", -1.0f},
        {".LightDirection.z", 1.0f},
        {".NormalDistortionRange", 0.3f},
        {".PositionDistortionRange", 0.0f},
        {".SparklesMultiplier", 1.0f},
        {".MaskThreshold", 0.3f},
        {".OrthographicFactor", 0.0f},
    };
    for (const auto& parameter : defaults)
        GetParameter(prefix + parameter.suffix, parameter.value);

    const auto shaderValue = [this](float& member) {
        return [this, &member](float value) {
            member = value;
            UpdateShaderParameters();
        };
    };
    AddParameterLink(prefix + ".SparkleSize", shaderValue(m_SparkleSize));
    AddParameterLink(prefix + ".SparkleVisibleAngleRange", shaderValue(m_VisibleAngleRange));
    AddParameterLink(prefix + ".SparkleTransparencyMultiplier", shaderValue(m_TransparencyMultiplier));
    AddParameterLink(prefix + ".LightDirection.x", prefix + ".LightDirection.y", prefix + ".LightDirection.z",
                     [this](float x, float y, float z) {
                         m_LightDirection = Ogre::Vector3(x, y, z).normalisedCopy();
                         RescatterWhenInitialised();
                         UpdateShaderParameters();
                     });
    AddParameterLink(prefix + ".NormalDistortionRange", prefix + ".PositionDistortionRange",
                     [this](float normalRange, float positionRange) {
                         m_NormalDistortionRange = normalRange;
                         m_PositionDistortionRange = positionRange;
                         RescatterWhenInitialised();
                     });
    AddParameterLink(prefix + ".SparklesMultiplier", [this](float value) {
        m_SparklesMultiplier = static_cast<int>(value);
        RescatterWhenInitialised();
    });
    AddParameterLink(prefix + ".MaskThreshold", [this](float value) {
        m_MaskThreshold = value;
        if (HasMask())
            RescatterWhenInitialised();
    });
    AddParameterLink(prefix + ".OrthographicFactor", shaderValue(m_OrthographicFactor));
}

void Walks::CSnowSparkles::SetTexture(const Ogre::TexturePtr& texture)
{
    m_Texture = texture;
    if (Ogre::Pass* pass = SnowSparklesFirstPass(m_Material))
    {
        if (pass->getNumTextureUnitStates() > 0)
            pass->getTextureUnitState(0)->setTexture(texture);
    }
}

void Walks::CSnowSparkles::LoadMask(const std::string& name)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    if (!groups.resourceExistsInAnyGroup(name))
        return;
    const std::string& group = groups.findGroupContainingResource(name);
    const size_t dot = name.rfind('.');
    std::string type = dot == std::string::npos ? std::string() : name.substr(dot + 1);
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::toupper(c); });
    Ogre::Image image;
    image.load(groups.openResource(name, group), type);
    m_MaskWidth = static_cast<int>(image.getWidth());
    m_MaskHeight = static_cast<int>(image.getHeight());
    m_Mask.clear();
    m_Mask.reserve(static_cast<size_t>(m_MaskWidth) * m_MaskHeight);
    for (int y = 0; y < m_MaskHeight; ++y)
    {
        for (int x = 0; x < m_MaskWidth; ++x)
        {
            const Ogre::ColourValue colour = image.getColourAt(x, y, 0);
            m_Mask.push_back((colour.r + colour.g + colour.b) * 0.33333334f);
        }
    }
}

void Walks::CSnowSparkles::Init(Ogre::Entity* carrierEntity)
{
    m_Carrier = carrierEntity;
    Ogre::SceneNode* node = m_Carrier->getParentSceneNode();
    if (node)
        node->_update(true, true);
    m_Vertices = ReadMeshVertices(m_Carrier->getMesh());
    m_Blocks.clear();

    const float margin = (m_PositionDistortionRange + kLift) * 2.0f;
    const Ogre::AxisAlignedBox bounds = node ? node->_getWorldAABB() : m_Carrier->getWorldBoundingBox(true);
    if (bounds.isFinite())
    {
        const Ogre::Vector3& low = bounds.getMinimum();
        const Ogre::Vector3& high = bounds.getMaximum();
        const float x0 = low.x - margin;
        const float y0 = low.y - margin;
        const float cellWidth = (high.x + margin - x0) / static_cast<float>(blocksPerSide);
        const float cellHeight = (high.y + margin - y0) / static_cast<float>(blocksPerSide);
        for (int column = 0; column < blocksPerSide; ++column)
        {
            for (int row = 0; row < blocksPerSide; ++row)
            {
                const Ogre::AxisAlignedBox box(x0 + column * cellWidth, y0 + row * cellHeight, low.z - margin,
                                               x0 + (column + 1) * cellWidth, y0 + (row + 1) * cellHeight,
                                               high.z + margin);
                m_Blocks.emplace_back(box, sceneManager);
            }
        }
    }
    CreateSparkles();
}

std::vector<Walks::CSnowSparkles::CarrierVertex> Walks::CSnowSparkles::ReadMeshVertices(const Ogre::MeshPtr& mesh) const
{
    std::vector<CarrierVertex> vertices;
    const Ogre::SubMesh* subMesh = mesh && mesh->getNumSubMeshes() > 0 ? mesh->getSubMesh(0) : nullptr;
    const Ogre::VertexData* data = subMesh && !subMesh->useSharedVertices ? subMesh->vertexData : nullptr;
    const Ogre::VertexElement* position = nullptr;
    const Ogre::VertexElement* normal = nullptr;
    const Ogre::VertexElement* uv0 = nullptr;
    const Ogre::VertexElement* uv1 = nullptr;
    if (data)
    {
        const Ogre::VertexDeclaration& declaration = *data->vertexDeclaration;
        position = ElementAtSourceZero(declaration, Ogre::VES_POSITION, 0);
        normal = ElementAtSourceZero(declaration, Ogre::VES_NORMAL, 0);
        uv0 = ElementAtSourceZero(declaration, Ogre::VES_TEXTURE_COORDINATES, 0);
        uv1 = ElementAtSourceZero(declaration, Ogre::VES_TEXTURE_COORDINATES, 1);
    }
    const bool readable = position && normal && uv0 && uv1 && data->vertexBufferBinding->isBufferBound(0) &&
                          position->getType() == Ogre::VET_FLOAT3 && normal->getType() == Ogre::VET_FLOAT3 &&
                          uv0->getType() == Ogre::VET_FLOAT2 && uv1->getType() == Ogre::VET_FLOAT2;
    if (!readable)
    {
        LogEngineMessage(FormatString("ERROR: Snow sparkle carrier %s lacks vertices of its own with a position, a "
                                      "normal and two texture sets; it gives no sparkles.",
                                      mesh ? mesh->getName().c_str() : "(no mesh)"));
        return vertices;
    }
    const Ogre::HardwareVertexBufferSharedPtr buffer = data->vertexBufferBinding->getBuffer(0);
    const size_t stride = buffer->getVertexSize();
    const size_t count = std::min(data->vertexCount, buffer->getNumVertices() - std::min(data->vertexStart, buffer->getNumVertices()));
    const auto* bytes = static_cast<const unsigned char*>(buffer->lock(Ogre::HardwareBuffer::HBL_READ_ONLY));
    vertices.reserve(count);
    for (size_t i = 0; i < count; ++i)
    {
        const unsigned char* vertex = bytes + (data->vertexStart + i) * stride;
        vertices.push_back({ReadAt<Ogre::Vector3>(vertex, position), ReadAt<Ogre::Vector3>(vertex, normal),
                            ReadAt<Ogre::Vector2>(vertex, uv0), ReadAt<Ogre::Vector2>(vertex, uv1)});
    }
    buffer->unlock();
    return vertices;
}

void Walks::CSnowSparkles::RescatterWhenInitialised()
{
    if (m_Carrier)
        CreateSparkles();
}

void Walks::CSnowSparkles::CreateSparkles()
{
    for (TSparkleBlock& block : m_Blocks)
    {
        block.sparkles.clear();
        block.dirty = true;
    }
    Ogre::SceneNode* node = m_Carrier->getParentSceneNode();
    const Ogre::Matrix4 world = node ? node->_getFullTransform() : Ogre::Matrix4::IDENTITY;
    for (const CarrierVertex& vertex : m_Vertices)
    {
        // Only a vertex that faces the light (or is grazed by it) glitters.
        if (vertex.normal.dotProduct(m_LightDirection) > 0.0f)
            continue;
        if (HasMask() && !MaskAccepts(vertex.uv1))
            continue;
        ScatterAround(vertex, world);
    }
}

bool Walks::CSnowSparkles::MaskAccepts(const Ogre::Vector2& uv) const
{
    const int x = WrapIndex(static_cast<int>(static_cast<float>(m_MaskWidth) * uv.x), m_MaskWidth);
    const int y = WrapIndex(static_cast<int>(static_cast<float>(m_MaskHeight) * uv.y), m_MaskHeight);
    return m_MaskThreshold < m_Mask[static_cast<size_t>(x) + static_cast<size_t>(m_MaskWidth) * y];
}

void Walks::CSnowSparkles::ScatterAround(const CarrierVertex& vertex, const Ogre::Matrix4& world)
{
    const Ogre::Vector3& normal = vertex.normal;
    const Ogre::Vector3 tangent = Ogre::Vector3::UNIT_X.crossProduct(normal).normalisedCopy();
    const Ogre::Vector3 bitangent = tangent.crossProduct(normal);
    for (int i = 0; i < m_SparklesMultiplier; ++i)
    {
        const float along = (RandomFloat(0.0f, 1.0f) * 2.0f - 1.0f) * m_PositionDistortionRange;
        const float across = (RandomFloat(0.0f, 1.0f) * 2.0f - 1.0f) * m_PositionDistortionRange;
        const Ogre::Vector3 position =
            world * vertex.position + kLift * normal + along * tangent + across * bitangent;
        const Ogre::Vector3 tilted = TiltedNormal(normal, tangent);
        if (TSparkleBlock* block = BlockContaining(position))
            block->sparkles.push_back({position, tilted});
        else
            LogEngineMessage("ERROR: Failed to find sparkle block for sparkle.");
    }
}

Ogre::Vector3 Walks::CSnowSparkles::TiltedNormal(const Ogre::Vector3& normal, const Ogre::Vector3& tangent) const
{
    for (int draw = 0; draw < kMostTiltDraws; ++draw)
    {
        const float turn = RandomFloat(0.0f, 1.0f) * 2.0f * kPi;
        const float tilt = std::sqrt(RandomFloat(0.0f, 1.0f)) * kPi * m_NormalDistortionRange;
        const Ogre::Quaternion rotation = Ogre::Quaternion(Ogre::Radian(turn), normal) *
                                          Ogre::Quaternion(Ogre::Radian(tilt), tangent);
        const Ogre::Vector3 tilted = rotation * normal;
        if (tilted.dotProduct(m_LightDirection) <= 0.0f)
            return tilted;
    }
    return normal;
}

Walks::TSparkleBlock* Walks::CSnowSparkles::BlockContaining(const Ogre::Vector3& position)
{
    for (TSparkleBlock& block : m_Blocks)
    {
        if (block.box.contains(position))
            return &block;
    }
    return nullptr;
}

void Walks::CSnowSparkles::CreateMaterial()
{
    const std::string name = FormatString("SnowSparckle%i", NextUniqueNameNumber());
    if (!CloneMaterial("SnowSparkle", name, "General"))
        return;
    m_Material = Ogre::MaterialManager::getSingleton().getByName(name, "General");
    UpdateShaderParameters();
}

void Walks::CSnowSparkles::UpdateShaderParameters()
{
    if (!m_Material)
    {
        CreateMaterial();
        return;
    }
    Ogre::Pass* pass = SnowSparklesFirstPass(m_Material);
    if (!pass)
        return;
    if (pass->hasVertexProgram())
    {
        const Ogre::GpuProgramParametersSharedPtr parameters = pass->getVertexProgramParameters();
        SetNamedConstantIfExists(parameters, "sparkleParams",
                                 Ogre::Vector4(m_SparkleSize, m_VisibleAngleRange, m_TransparencyMultiplier,
                                               m_OrthographicFactor));
        SetNamedConstantIfExists(parameters, "lightDirection", m_LightDirection);
    }
    if (m_Texture && pass->getNumTextureUnitStates() > 0)
        pass->getTextureUnitState(0)->setTexture(m_Texture);
}

void Walks::CSnowSparkles::Update(const Ogre::Camera* camera)
{
    if (!m_Material)
        CreateMaterial();
    for (TSparkleBlock& block : m_Blocks)
    {
        const bool visible = !block.sparkles.empty() && camera && camera->isVisible(block.box);
        if (Ogre::Entity* entity = block.GetEntity())
            entity->setVisible(visible);
        if (visible && block.dirty)
        {
            block.CreateGeometry();
            block.FillGeometry();
            block.dirty = false;
            // A block's entity takes the material once, when it is made.
            if (Ogre::Entity* entity = block.GetEntity(); entity && m_Material)
                entity->getSubEntity(0)->setMaterial(m_Material);
        }
    }
}
