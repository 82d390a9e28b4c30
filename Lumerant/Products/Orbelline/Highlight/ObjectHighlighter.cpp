#include "Orbelline/Highlight/ObjectHighlighter.h"

#include "Orbelline/Lighting/MaterialConstants.h"
#include "Orbelline/Lighting/OrbellineMaterialManager.h"
#include "Orbelline/ObjectsDB/ObjectsDB.h"
#include "Orbelline/Picker/GeomObject.h"

#include <BlobCursor.h>
#include <EngineLog.h>
#include <MaterialCloning.h>
#include <TFile.h>
#include <util.h>

#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgreMovableObject.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTechnique.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iterator>

namespace Orbelline3D
{
namespace
{
struct TypeColors
{
    Ogre::ColourValue fill;
    Ogre::ColourValue border;
};

Ogre::ColourValue Bytes(float r, float g, float b)
{
    return Ogre::ColourValue(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
}

const Ogre::ColourValue kGenericFill = Bytes(75, 75, 75);
const Ogre::ColourValue kGenericBorder = Bytes(255, 255, 255);

// The default colours of a type's highlight: waters blue, lands green, borders red.
TypeColors DefaultColors(int32_t type)
{
    switch (type)
    {
    case 4: case 5: case 6: case 19:
        return {Bytes(0, 41, 75), Bytes(34, 155, 255)};
    case 8: case 9: case 10: case 11: case 16: case 31:
        return {Bytes(10, 82, 11), Bytes(53, 172, 38)};
    case 20: case 32:
        return {Bytes(213, 44, 0), Bytes(255, 19, 8)};
    default:
        return {kGenericFill, kGenericBorder};
    }
}

std::string TypeName(int32_t type)
{
    CObjectsDB* database = CObjectsDB::getSingletonPtr();
    return database ? database->GetTypeName(type) : "UNKNOWN";
}

const char* const kChannels[] = {"r", "g", "b", "a"};

unsigned long ElapsedMs(std::chrono::steady_clock::time_point since)
{
    return static_cast<unsigned long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since).count());
}
}

CObjectHighlighter::CObjectHighlighter(Ogre::SceneManager* sceneManager, CObjectPicker* picker, TuningControl* tuning)
    : CTuningControlListener(tuning)
    , m_Picker(picker)
    , m_SceneManager(sceneManager)
{
    m_Fade.SetEasing(CAnimatedValue<float>::kSine);
    m_Fade.SetValue(1.0f);
    AddToTuning();
    CreateMaterials();
    // The links ran before the clones existed: give them their constants now.
    UpdateMaterialParameters();
    if (CObjectsDB* database = CObjectsDB::getSingletonPtr())
        m_HighlightableTypes = database->GetHighlightableTypeIDs();
    m_Fade.SetOnUpdate([this](float&, float progress) { return OnFadeStep(progress); });
}

CObjectHighlighter::~CObjectHighlighter()
{
    DestroyHighlightObject(m_FillObject);
    for (Ogre::MovableObject*& border : m_BorderObjects)
        DestroyHighlightObject(border);
    for (const Ogre::MaterialPtr& material : {m_BorderMaterial, m_FillMaterial})
        if (material)
            Ogre::MaterialManager::getSingleton().remove(material->getName(), Ogre::RGN_AUTODETECT);
    ClearParameterLinks();
}

void CObjectHighlighter::AddToTuning()
{
    RegisterTypeColors();
    const auto widthLink = [this](const std::string& name, float defaultValue, float& target) {
        GetParameter(name, defaultValue);
        AddParameterLink(name, [&target](float value) { target = value; });
    };
    widthLink("Highlight.BorderWidthMin", 20.0f, m_fBorderWidthMin);
    widthLink("Highlight.BorderWidthDefault", 20.0f, m_fBorderWidthDefault);
    widthLink("Highlight.BorderWidthMax", 10.0f, m_fBorderWidthMax);
    widthLink("Highlight.MinVisibleScale", -0.667f, m_fMinVisibleScale);
    widthLink("Highlight.ScaleIntervalLength", 0.667f, m_fScaleIntervalLength);

    GetParameter("Highlight.Blending", 0.0f);
    AddParameterLink("Highlight.Blending", [this](float value) {
        m_bBlending = value >= 0.99f;
        UpdateMaterialParameters();
    });
    GetParameter("Highlight.Alpha.Min", 0.2f);
    GetParameter("Highlight.Alpha.Scale", 0.4f);
    AddParameterLink("Highlight.Alpha.Min", "Highlight.Alpha.Scale", [this](float minimum, float scale) {
        m_AlphaLevels = Ogre::Vector2(minimum, scale);
        UpdateMaterialParameters();
    });
    GetParameter("Highlight.Alpha.BackMin", 0.4f);
    GetParameter("Highlight.Alpha.BackScale", 0.2f);
    AddParameterLink("Highlight.Alpha.BackMin", "Highlight.Alpha.BackScale", [this](float minimum, float scale) {
        m_BackAlphaLevels = Ogre::Vector2(minimum, scale);
        UpdateMaterialParameters();
    });
    AddParameterLink("OrbellineRadius", [this](float radius) {
        m_fGlobeRadius = radius;
        UpdateMaterialParameters();
    });
    widthLink("Highlight.BackLineWidthFactor", 1.5f, m_fBackLineWidthFactor);
    GetParameter("Highlight.Colors.Back.a", 1.0f);
    AddParameterLink("Highlight.Colors.Back.r", "Highlight.Colors.Back.g", "Highlight.Colors.Back.b",
                     "Highlight.Colors.Back.a", [this](float r, float g, float b, float a) {
                         m_BackColor = Ogre::ColourValue(r, g, b, a);
                         UpdateMaterialParameters();
                     });
    const std::string shade = "Atmosphere.Lighting.HighlightShade.";
    const float shadeDefaults[] = {0.0f, 0.0f, 0.0f, 0.6f};
    const char* const shadeNames[] = {"r", "g", "b", "Strength"};
    for (int i = 0; i < 4; ++i)
        GetParameter(shade + shadeNames[i], shadeDefaults[i]);
    AddParameterLink(shade + "r", shade + "g", shade + "b", shade + "Strength",
                     [this](float r, float g, float b, float strength) {
                         m_Shade = Ogre::Vector4(r, g, b, strength);
                         UpdateMaterialParameters();
                     });
}

void CObjectHighlighter::RegisterTypeColors()
{
    CObjectsDB* database = CObjectsDB::getSingletonPtr();
    if (!database)
        return;
    for (const int32_t type : database->GetHighlightableTypeIDs())
    {
        const TypeColors colors = DefaultColors(type);
        const std::string prefix = "Highlight.Colors." + database->GetTypeName(type) + ".";
        for (int i = 0; i < 4; ++i)
            GetParameter(prefix + "Fill." + kChannels[i], colors.fill[i]);
        for (int i = 0; i < 4; ++i)
            GetParameter(prefix + "Border." + kChannels[i], colors.border[i]);
    }
}

void CObjectHighlighter::CreateMaterials()
{
    const std::string borderName = "border_" + std::to_string(NextUniqueNameNumber());
    const std::string fillName = "fill_" + std::to_string(NextUniqueNameNumber());
    CloneMaterial("ObjectBorder", borderName, Ogre::RGN_DEFAULT);
    CloneMaterial("ObjectFill", fillName, Ogre::RGN_DEFAULT);
    auto& materials = Ogre::MaterialManager::getSingleton();
    m_BorderMaterial = materials.getByName(borderName, Ogre::RGN_DEFAULT);
    m_FillMaterial = materials.getByName(fillName, Ogre::RGN_DEFAULT);
}

const Ogre::ColourValue& CObjectHighlighter::GetColorForType(uint32_t typeId, const std::string& kind)
{
    const bool fill = kind == "Fill";
    std::map<uint32_t, Ogre::ColourValue>& colors = fill ? m_FillColors : m_BorderColors;
    const auto known = colors.find(typeId);
    if (known != colors.end())
        return known->second;

    const std::string prefix =
        FormatString("Highlight.Colors.%s.%s.", TypeName(static_cast<int32_t>(typeId)).c_str(), kind.c_str());
    const Ogre::ColourValue& defaults = fill ? kGenericFill : kGenericBorder;
    for (int i = 0; i < 4; ++i)
        GetParameter(prefix + kChannels[i], defaults[i]);
    AddParameterLink(prefix + "r", prefix + "g", prefix + "b", prefix + "a",
                     [this, typeId, &colors](float r, float g, float b, float a) {
                         colors[typeId] = Ogre::ColourValue(r, g, b, a);
                         UpdateMaterialParameters();
                     });
    return colors[typeId];
}

std::list<Ogre::MaterialPtr> CObjectHighlighter::MaterialsOf(Ogre::MovableObject* object,
                                                            const Ogre::MaterialPtr& own) const
{
    std::list<Ogre::MaterialPtr> materials;
    if (object)
        if (COrbellineMaterialManager* manager = COrbellineMaterialManager::getSingletonPtr())
            materials = manager->GetObjectMaterials(object->getName());
    if (own)
        materials.push_back(own);
    return materials;
}

void CObjectHighlighter::UpdateMaterialParameters()
{
    const uint32_t type = static_cast<uint32_t>(m_CurrentType);
    const Ogre::ColourValue fill = GetColorForType(type, "Fill");
    const Ogre::ColourValue border = GetColorForType(type, "Border");
    const float alpha = m_Fade.GetValue();
    const float s = m_fZoom;
    const float width = s >= 0.0f ? (1.0f - s) * m_fBorderWidthDefault + s * m_fBorderWidthMax
                                  : (1.0f + s) * m_fBorderWidthDefault - s * m_fBorderWidthMin;
    const Ogre::Vector4 heightParameters(m_fGlobeRadius, m_fHeightFactor, 0.0f, 0.0f);

    for (const Ogre::MaterialPtr& material : MaterialsOf(m_FillObject, m_FillMaterial))
        UpdateFillMaterial(material, fill, alpha, heightParameters);
    std::list<Ogre::MaterialPtr> borderMaterials;
    for (Ogre::MovableObject* object : m_BorderObjects)
        borderMaterials.splice(borderMaterials.end(), MaterialsOf(object, Ogre::MaterialPtr()));
    if (m_BorderMaterial)
        borderMaterials.push_back(m_BorderMaterial);
    for (const Ogre::MaterialPtr& material : borderMaterials)
        UpdateBorderMaterial(material, border, alpha, width, heightParameters);
}

void CObjectHighlighter::UpdateFillMaterial(const Ogre::MaterialPtr& material, const Ogre::ColourValue& fill,
                                            float alpha, const Ogre::Vector4& heightParameters)
{
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    pass->setSceneBlending(m_bBlending ? Ogre::SBT_TRANSPARENT_ALPHA : Ogre::SBT_ADD);
    const auto fragment = ProgramParameters(pass, ProgramKind::Fragment);
    const auto vertex = ProgramParameters(pass, ProgramKind::Vertex);
    SetNamedConstantIfExists(fragment, "color", fill);
    SetNamedConstantIfExists(fragment, "alphaLevels", m_AlphaLevels);
    SetNamedConstantIfExists(fragment, "blendingType", m_bBlending ? 1.0f : 0.0f);
    SetNamedConstantIfExists(vertex, "heightParameters", heightParameters);
    SetNamedConstantIfExists(fragment, "alphaFactor", alpha);
    SetNamedConstantIfExists(vertex, "v4ShadeColor", m_Shade);
}

void CObjectHighlighter::UpdateBorderMaterial(const Ogre::MaterialPtr& material, const Ogre::ColourValue& border,
                                              float alpha, float width, const Ogre::Vector4& heightParameters)
{
    // The back line (pass 0) fades in over the scale interval above the minimum visible scale.
    const float backFade =
        std::clamp((m_fZoom - m_fMinVisibleScale) / m_fScaleIntervalLength, 0.0f, 1.0f);
    Ogre::Technique* technique = material->getTechnique(0);
    for (unsigned short i = 0; i < technique->getNumPasses(); ++i)
    {
        Ogre::Pass* pass = technique->getPass(i);
        const bool back = i == 0;
        const auto fragment = ProgramParameters(pass, ProgramKind::Fragment);
        const auto vertex = ProgramParameters(pass, ProgramKind::Vertex);
        SetNamedConstantIfExists(fragment, "color", back ? m_BackColor : border);
        SetNamedConstantIfExists(fragment, "alphaLevels", back ? m_BackAlphaLevels : m_AlphaLevels);
        SetNamedConstantIfExists(vertex, "heightParameters", heightParameters);
        SetNamedConstantIfExists(vertex, "v4ShadeColor", m_Shade);
        SetNamedConstantIfExists(vertex, "mesh_width", back ? width * m_fBackLineWidthFactor : width);
        SetNamedConstantIfExists(fragment, "alphaFactor", back ? alpha * backFade : alpha);
    }
}

bool CObjectHighlighter::OnFadeStep(float progress)
{
    UpdateMaterialParameters();
    const bool visible = !(progress > 0.999f && m_Fade.GetValue() <= 0.01f);
    if (m_FillObject)
        m_FillObject->setVisible(visible);
    for (Ogre::MovableObject* border : m_BorderObjects)
        border->setVisible(visible);
    return true;
}

void CObjectHighlighter::LoadPrecalculatedData(int32_t typeId, int32_t expectedChecksum)
{
    const std::string typeName = TypeName(typeId);
    const std::string fileName = typeName + ".hlt";
    auto file = std::make_shared<TFile>(fileName, true);
    if (file->size < 12)
        return;
    BlobCursor cursor(file->data, file->size, fileName);
    const uint32_t version = cursor.ReadU32();
    const uint32_t count = cursor.ReadU32();
    const int32_t checksum = static_cast<int32_t>(cursor.ReadU32());
    const char* const signature = "CObjectHighlighter::LoadPrecalculatedData";
    if (version != 2 || count == 0)
    {
        LogEngineMessage(FormatString("%s: Skipping %s, version doesn't match.", signature, fileName.c_str()));
        return;
    }
    if (expectedChecksum != 0 && expectedChecksum != checksum)
    {
        LogEngineMessage(FormatString("%s: Skipping %s, checksum doesn't match.", signature, fileName.c_str()));
        return;
    }
    if (file->size - 12 < uint64_t(count) * 12)
    {
        LogEngineMessage(FormatString("%s: Skipping %s, it holds fewer than its %u points.", signature,
                                      fileName.c_str(), count));
        return;
    }
    PrecalculatedData data{file, std::vector<Ogre::Vector3>(count)};
    std::memcpy(data.points.data(), cursor.ReadBytes(uint64_t(count) * 12), size_t(count) * 12);
    if (!m_PrecalculatedData.emplace(typeId, std::move(data)).second)
        LogEngineMessage(FormatString("%s: Error storing data for type %s.", signature, typeName.c_str()));
}

void CObjectHighlighter::PrepareObject(uint32_t objectId, std::vector<Ogre::Vector3>& vertices,
                                       std::vector<uint16_t>& indices, BorderLines& lines)
{
    CObjectPicker::ObjectList objects = m_Picker->FindObjectsByID(objectId);
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [](const CObjectPicker::ObjectPtr& object) {
                                     return object->GetType() != CObjectPicker::kGeometry;
                                 }),
                  objects.end());
    MergeHelperMeshes(objects, vertices, indices);
    ExtractBorderLines(vertices, indices, lines);
}

void CObjectHighlighter::MergeHelperMeshes(const CObjectPicker::ObjectList& geometryObjects,
                                           std::vector<Ogre::Vector3>& vertices, std::vector<uint16_t>& indices)
{
    struct Merged
    {
        size_t firstVertex;
        size_t vertexCount;
        Ogre::AxisAlignedBox worldBox;
    };
    const auto start = std::chrono::steady_clock::now();
    vertices.clear();
    indices.clear();
    std::vector<Merged> merged;
    unsigned long triangles = 0;
    unsigned long helpers = 0;
    constexpr size_t kNotWelded = ~size_t(0);

    for (const CObjectPicker::ObjectPtr& object : geometryObjects)
    {
        const auto* geometry = dynamic_cast<const CObjectPicker::CGeomObject*>(object.get());
        if (!geometry)
            continue;
        ++helpers;
        std::vector<Ogre::Vector3> world;
        std::vector<uint16_t> local;
        geometry->GetWorldGeometry(world, local, true);
        triangles += local.size() / 3;
        Ogre::AxisAlignedBox box = geometry->GetLocalBox();
        box.transform(geometry->GetWorldTransform());
        Merged record{vertices.size(), 0, box};

        // Where each of the object's vertices went, and how many before it were welded.
        std::vector<size_t> target(world.size(), kNotWelded);
        std::vector<size_t> weldedBefore(world.size() + 1, 0);
        for (size_t j = 0; j < world.size(); ++j)
        {
            const Ogre::Vector3& p = world[j];
            for (const Merged& earlier : merged)
            {
                if (earlier.worldBox.isNull() || !(earlier.worldBox.isInfinite() || earlier.worldBox.contains(p)))
                    continue;
                for (size_t q = earlier.firstVertex; q < earlier.firstVertex + earlier.vertexCount; ++q)
                    if (p.squaredDistance(vertices[q]) < 0.01f)
                    {
                        target[j] = q;
                        break;
                    }
                if (target[j] != kNotWelded)
                    break;
            }
            weldedBefore[j + 1] = weldedBefore[j] + (target[j] != kNotWelded ? 1 : 0);
            if (target[j] == kNotWelded)
                vertices.push_back(p);
        }
        record.vertexCount = vertices.size() - record.firstVertex;
        for (const uint16_t j : local)
        {
            if (j >= world.size())
                continue;
            const size_t index = target[j] != kNotWelded ? target[j] : record.firstVertex + j - weldedBefore[j];
            indices.push_back(static_cast<uint16_t>(index));
        }
        merged.push_back(record);
    }
    LogEngineMessage(FormatString(
        "CObjectHighlighter::MergeHelperMeshes: Done in %lumS, %lu tirangles in %lu helpers, total vertex count "
        "\u2013 %lu.",
        ElapsedMs(start), triangles, helpers, static_cast<unsigned long>(vertices.size())));
}

void CObjectHighlighter::ExtractBorderLines(const std::vector<Ogre::Vector3>& vertices,
                                            const std::vector<uint16_t>& indices, BorderLines& lines)
{
    if (vertices.size() <= 2 || indices.size() < 3)
        return;
    lines.points.clear();
    const auto start = std::chrono::steady_clock::now();

    using Edge = std::pair<uint16_t, uint16_t>;
    std::map<Edge, int> edgeUses;
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
    {
        uint16_t corners[3] = {indices[t], indices[t + 1], indices[t + 2]};
        std::sort(std::begin(corners), std::end(corners));
        ++edgeUses[{corners[0], corners[1]}];
        ++edgeUses[{corners[0], corners[2]}];
        ++edgeUses[{corners[1], corners[2]}];
    }
    std::vector<Edge> remaining;
    for (const auto& [edge, uses] : edgeUses)
        if (uses == 1)
            remaining.push_back(edge);

    lines.points.reserve(remaining.size() * 2);
    lines.chainCount = 1;
    const auto vertexAt = [&vertices](uint16_t index) {
        return index < vertices.size() ? vertices[index] : Ogre::Vector3::ZERO;
    };
    uint16_t current = remaining.empty() ? 0 : remaining.front().first;
    while (!remaining.empty())
    {
        const auto next = std::find_if(remaining.begin(), remaining.end(),
                                       [current](const Edge& edge) {
                                           return edge.first == current || edge.second == current;
                                       });
        if (next == remaining.end())
        {
            ++lines.chainCount;
            current = remaining.front().first;
            continue;
        }
        const uint16_t other = next->first == current ? next->second : next->first;
        lines.points.push_back(vertexAt(current));
        lines.points.push_back(vertexAt(other));
        remaining.erase(next);
        current = other;
    }
    LogEngineMessage(FormatString("CObjectHighlighter::ExtractBorderLines: Done in %lumS, %lu triangles.",
                                  ElapsedMs(start), static_cast<unsigned long>(indices.size() / 3)));
}

void CObjectHighlighter::DestroyHighlightObject(Ogre::MovableObject*& object)
{
    if (!m_SceneManager || !object)
        return;
    if (COrbellineMaterialManager* manager = COrbellineMaterialManager::getSingletonPtr())
        manager->RemoveMaterials(object->getName());
    const std::string name = object->getName();
    object->detachFromParent();
    m_SceneManager->destroyMovableObject(object);
    object = nullptr;
    if (Ogre::MeshManager::getSingleton().resourceExists(name, Ogre::RGN_AUTODETECT))
        Ogre::MeshManager::getSingleton().remove(name, Ogre::RGN_AUTODETECT);
}
}
