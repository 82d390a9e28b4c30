#include "Orbelline/Ocean/Currents.h"

#include "Orbelline/Captions/StaticText3DPickerObject.h"
#include "Orbelline/Lighting/MaterialConstants.h"
#include "Orbelline/Lighting/OrbellineMaterialManager.h"
#include "Orbelline/ObjectsDB/ObjectsDB.h"

#include <CGlobalTimer.h>
#include <CSceneLoader.h>
#include <EngineLog.h>
#include <MaterialCloning.h>
#include <ProgramDefines.h>
#include <RandomGenerators.h>
#include <SceneGraphUtil.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreMaterialManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>
#include <OgreVector.h>

#include <algorithm>
#include <cmath>
#include <regex>

namespace Orbelline3D
{
namespace
{
const char* const kResourceGroup = "Currents";
const char* const kLayerObjects = "HCUR_.*|Current.*";
const char* const kLitObjects = "Current.*|StaticText3D.*";
// The lighting variants the material manager makes of each ribbon's material.
const char* const kVariantSuffixes[] = {"_Scattering", "_DayNightSimple"};

Ogre::Pass* CurrentsFirstPass(const Ogre::MaterialPtr& material)
{
    Ogre::Technique* technique = material ? material->getTechnique(0) : nullptr;
    return technique != nullptr && technique->getNumPasses() > 0 ? technique->getPass(0) : nullptr;
}

// The material the pack's ribbons are drawn with: the first of two texture
// units (the ribbon and its flowing stripes), else the last one made.
Ogre::MaterialPtr SourceMaterial(const std::vector<Ogre::MaterialPtr>& materials)
{
    for (const Ogre::MaterialPtr& material : materials)
    {
        const Ogre::Pass* pass = CurrentsFirstPass(material);
        if (pass != nullptr && pass->getNumTextureUnitStates() == 2)
            return material;
    }
    return materials.empty() ? Ogre::MaterialPtr() : materials.back();
}

Ogre::Entity* FirstEntity(Ogre::SceneNode* node)
{
    if (node->numAttachedObjects() == 0)
        return nullptr;
    Ogre::MovableObject* object = node->getAttachedObject(0);
    return object->getMovableType() == "Entity" ? static_cast<Ogre::Entity*>(object) : nullptr;
}
}

CCurrents::CCurrents(const std::string& sceneFileName, TuningControl* tuning, TextureFont* font,
                     COrbellineMaterialManager* materialManager)
    : CTuningControlListener(tuning)
    , m_MaterialManager(materialManager)
    , m_SceneManager(DefaultSceneManager())
{
    m_ColdBatch = MakeBatch(font);
    m_WarmBatch = MakeBatch(font);
    m_ColdColour.r = GetParameter("Currents.Colors.Cold.r", 1.0f);
    m_ColdColour.g = GetParameter("Currents.Colors.Cold.g", 1.0f);
    m_ColdColour.b = GetParameter("Currents.Colors.Cold.b", 1.0f);
    m_WarmColour.r = GetParameter("Currents.Colors.Warm.r", 1.0f);
    m_WarmColour.g = GetParameter("Currents.Colors.Warm.g", 1.0f);
    m_WarmColour.b = GetParameter("Currents.Colors.Warm.b", 1.0f);
    LoadSSS(sceneFileName);
    InitCaptions();
    if (m_MaterialManager != nullptr)
    {
        m_MaterialManager->CreateScatteringMaterials(kLitObjects);
        m_MaterialManager->CreateDayNightSimpleMaterials(kLitObjects);
        m_MaterialManager->CreateHeightReductionMaterials(kLitObjects);
        m_MaterialManager->ApplyMaterialSet();
    }
    LinkLayerParameters();
    m_bInitialised = true;
}

CCurrents::~CCurrents()
{
    m_ColdBatch.reset();
    m_WarmBatch.reset();
    DestroySceneNodesMatching(kLayerObjects);
    if (m_MaterialManager != nullptr)
        for (COrbellineMaterialManager::MaterialSet* set :
             {&m_MaterialManager->m_simpleMaterials, &m_MaterialManager->m_dayNightSimpleMaterials,
              &m_MaterialManager->m_scatteringMaterials, &m_MaterialManager->m_heightReductionMaterials,
              &m_MaterialManager->m_scatteringNightLightMaterials,
              &m_MaterialManager->m_dayNightSimpleNightLightMaterials})
            m_MaterialManager->RemoveDeletedObjects(*set);
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    if (groups.resourceGroupExists(kResourceGroup))
        groups.destroyResourceGroup(kResourceGroup);
    if (m_Picker != nullptr)
        for (const CObjectPicker::ObjectPtr& object : m_CaptionPickObjects)
            m_Picker->RemoveObject(object);
    m_CaptionPickObjects.clear();
    m_Captions.clear();
    m_Materials.clear();
    m_Entities.clear();
}

std::unique_ptr<CStaticText3D> CCurrents::MakeBatch(TextureFont* font) const
{
    auto batch = std::make_unique<CStaticText3D>(m_SceneManager, font, nullptr, "", "StaticText3DFog");
    batch->m_uRenderQueueGroup = kCaptionQueueGroup;
    for (Ogre::Entity* entity : batch->GetEntities())
        entity->setRenderQueueGroup(kCaptionQueueGroup);
    return batch;
}

void CCurrents::LoadSSS(const std::string& sceneFileName)
{
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    if (!groups.resourceGroupExists(kResourceGroup))
        groups.createResourceGroup(kResourceGroup);
    CSceneLoader loader;
    loader.SetResourceGroup(kResourceGroup);
    try
    {
        loader.Load(sceneFileName.c_str(), m_SceneManager);
    }
    catch (const std::exception& error)
    {
        LogEngineMessage(FormatString("While loading %s: %s", sceneFileName.c_str(), error.what()));
    }

    const Ogre::MaterialPtr source = SourceMaterial(loader.materials);
    const std::regex dummy = MakeTextRegex("Dummy_(.*?)([0-9]+)_[0-9]+");
    for (size_t i = 0; i < loader.nodes.size(); ++i)
    {
        Ogre::SceneNode* node = loader.GetNodeByIndex(i);
        if (node == nullptr)
            continue;
        const std::string& name = node->getName();
        const std::string head = name.substr(0, 5);
        std::smatch match;
        if (head == "Dummy")
        {
            if (std::regex_match(name, match, dummy))
                m_Dummies[match[1].str() + match[2].str()].push_back(name);
            continue;
        }
        if (head == "HCUR_")
            continue;
        if (node->numAttachedObjects() == 0)
        {
            LogEngineMessage(FormatString("Currents: %s carries no object; skipped.", name.c_str()));
            continue;
        }
        Ogre::Entity* entity = FirstEntity(node);
        if (source && entity != nullptr && entity->getNumSubEntities() > 0 &&
            entity->getSubEntity(0)->getMaterialName() == source->getName())
            AddCurrent(entity, source);
    }
}

void CCurrents::AddCurrent(Ogre::Entity* entity, const Ogre::MaterialPtr& source)
{
    m_Entities.push_back(entity);
    const std::string cloneName = entity->getName() + "_material";
    CloneMaterial(source->getName(), cloneName, "");
    const Ogre::MaterialPtr clone = Ogre::MaterialManager::getSingleton().getByName(cloneName, source->getGroup());
    AddMaterialProgramDefines(clone, "USE_SECOND_TC=1", "", "");
    clone->getTechnique(0)->setName("Currents");
    if (Ogre::Pass* pass = CurrentsFirstPass(clone))
    {
        pass->setDepthCheckEnabled(false);
        pass->setDepthWriteEnabled(false);
        pass->setCullingMode(Ogre::CULL_ANTICLOCKWISE);
        SetNamedConstantIfExists(ProgramParameters(pass, ProgramKind::Vertex), "tcSet", 1.0f);
    }
    entity->getSubEntity(0)->setMaterial(clone);

    const size_t index = m_Materials.size();
    m_Materials.push_back({clone, 0.0f});
    const std::string speed = "Currents.Speed." + entity->getName();
    m_Materials[index].speed = GetParameter(speed, RandomFloat(0.2f, 0.8f));
    AddParameterLink(speed, [this, index](float value) { m_Materials[index].speed = value; });
}

void CCurrents::InitCaptions()
{
    for (const auto& [key, dummies] : m_Dummies)
        AddCaption(key, dummies);

    m_ColdBatch->Build();
    m_WarmBatch->Build();
    m_ColdBatch->SetShadowColor(Ogre::ColourValue(0.0f, 0.0f, 0.0f, 0.0f));
    m_WarmBatch->SetShadowColor(Ogre::ColourValue(0.0f, 0.0f, 0.0f, 0.0f));
    for (auto& [name, caption] : m_Captions)
        LinkCaption(caption, name);
    LinkBatchColour("Currents.Colors.Cold.", m_ColdBatch.get());
    LinkBatchColour("Currents.Colors.Warm.", m_WarmBatch.get());
    m_Dummies.clear();

    if (!m_bMakePickObjects)
        return;
    m_CaptionPickObjects.reserve(m_Captions.size());
    for (const auto& [name, caption] : m_Captions)
        m_CaptionPickObjects.push_back(std::make_shared<CStaticText3DPickerObject>(
            caption.batch, caption.handle, caption.sceneObjectName, static_cast<uint32_t>(caption.objectId)));
}

void CCurrents::AddCaption(const std::string& key, const std::vector<std::string>& dummies)
{
    std::vector<std::string> names = dummies;
    std::sort(names.begin(), names.end());
    CurrentCaption caption;
    for (const std::string& name : names)
    {
        Ogre::SceneNode* node = m_SceneManager->getSceneNode(name);
        caption.path.AddPoint(node->_getDerivedPosition(), false);
        DestroySceneNode(node);
    }
    // The key ends in the path's two-digit index; a shorter key names nothing.
    if (key.size() < 2)
        return;
    const std::string baseName = key.substr(0, key.size() - 2);
    std::string baseCaption = baseName;
    std::replace(baseCaption.begin(), baseCaption.end(), ' ', '_');
    std::string captionName = baseCaption;
    for (unsigned long counter = 1; m_Captions.count(captionName) != 0; ++counter)
        captionName = FormatString("%s%lu", baseCaption.c_str(), counter);

    CObjectsDB& database = CObjectsDB::getSingleton();
    caption.sceneObjectName = "HCUR_" + baseName;
    const CObjectsDB::IdSet ids = database.GetSceneObjectIDs(caption.sceneObjectName);
    if (ids.empty())
        return;
    // The smallest of several ids, so that every run names the current alike.
    caption.objectId = *std::min_element(ids.begin(), ids.end());
    const std::wstring label = database.GetObjectInfo(caption.objectId).label;

    const std::string prefix = "Currents.Captions." + captionName + ".";
    const std::string& language = database.GetLanguage();
    const Ogre::Vector3 displacement(GetParameter(prefix + "Displacement.x", 0.0f),
                                     GetParameter(prefix + "Displacement.y", 0.0f),
                                     GetParameter(prefix + "Displacement.z", 0.0f));
    const float start = GetParameter(prefix + "Start." + language, 0.0f);
    const float end = GetParameter(prefix + "End." + language, 1.0f);
    const float size = GetParameter(prefix + "Size", 1.0f);
    caption.batch = database.GetObjectCustomProperty(caption.objectId) == 1 ? m_ColdBatch.get() : m_WarmBatch.get();
    caption.handle = caption.batch->AddText(caption.path, displacement, Ogre::Vector3::ZERO, label,
                                            Ogre::ColourValue::White, false, start, end, size);
    m_Captions.emplace(captionName, std::move(caption));
}

void CCurrents::LinkCaption(CurrentCaption& caption, const std::string& name)
{
    const std::string prefix = "Currents.Captions." + name + ".";
    const std::string& language = CObjectsDB::getSingleton().GetLanguage();
    CurrentCaption* record = &caption;
    AddParameterLink(prefix + "Displacement.x", prefix + "Displacement.y", prefix + "Displacement.z",
                     [this, record](float x, float y, float z) {
                         if (!m_bInitialised)
                             return;
                         record->batch->SetTextOffset(record->handle, Ogre::Vector3(x, y, z));
                         record->batch->UpdateMeshes();
                     });
    AddParameterLink(prefix + "Start." + language, prefix + "End." + language, prefix + "Size",
                     [this, record](float start, float end, float size) {
                         if (m_bInitialised)
                             record->batch->SetTextLayout(record->handle, start, end, size);
                     });
}

void CCurrents::LinkBatchColour(const std::string& prefix, CStaticText3D* batch)
{
    AddParameterLink(prefix + "r", prefix + "g", prefix + "b", [this, batch](float r, float g, float b) {
        for (auto& [name, caption] : m_Captions)
            if (caption.batch == batch)
                batch->SetTextColor(caption.handle, Ogre::ColourValue(r, g, b, 1.0f));
        batch->UpdateMeshes();
    });
}

void CCurrents::LinkLayerParameters()
{
    GetParameter("Currents.alpha", 1.0f);
    AddParameterLink("Currents.alpha", [this](float alpha) { SetAlpha(alpha); });
    m_fSpeedFactor = GetParameter("Currents.SpeedFactor", 1.0f);
    AddParameterLink("Currents.SpeedFactor", [this](float factor) { m_fSpeedFactor = factor; });
    GetParameter("Currents.DrawSplines", 0.0f);
    AddParameterLink("Currents.DrawSplines", [this](float value) { m_bDrawSplines = value > 0.0f; });
    const auto linkShadow = [this](const std::string& prefix, CStaticText3D* batch) {
        AddParameterLink(prefix + "r", prefix + "g", prefix + "b", [batch](float r, float g, float b) {
            batch->SetShadowColor(Ogre::ColourValue(r, g, b, 1.0f));
        });
    };
    linkShadow("Currents.Colors.ColdShadow.", m_ColdBatch.get());
    linkShadow("Currents.Colors.WarmShadow.", m_WarmBatch.get());
    m_fScaleLimitMin = GetParameter("Currents.ScaleLimitMin", -1.0f);
    m_fScaleLimitMax = GetParameter("Currents.ScaleLimitMax", 0.0f);
    AddParameterLink("Currents.ScaleLimitMin", "Currents.ScaleLimitMax", [this](float minimum, float maximum) {
        m_fScaleLimitMin = minimum;
        m_fScaleLimitMax = maximum;
    });
    const std::string shade = "Atmosphere.Lighting.CurrentsShade";
    AddParameterLink(shade + "Color.r", shade + "Color.g", shade + "Color.b", shade + "Strength",
                     [this](float r, float g, float b, float strength) {
                         SetVariantConstant("v4ShadeColor", Ogre::Vector4(r, g, b, strength));
                     });
    const std::string textShade = "Atmosphere.Lighting.CurrentsTextShade";
    AddParameterLink(textShade + "Color.r", textShade + "Color.g", textShade + "Color.b", textShade + "Strength",
                     [this](float r, float g, float b, float strength) {
                         m_ColdBatch->m_ShadeColor = Ogre::ColourValue(r, g, b, strength);
                         m_WarmBatch->m_ShadeColor = Ogre::ColourValue(r, g, b, strength);
                     });
}

void CCurrents::SetAlpha(float alpha)
{
    for (const CurrentMaterial& current : m_Materials)
    {
        Ogre::Pass* pass = CurrentsFirstPass(current.material);
        if (pass != nullptr && pass->getNumTextureUnitStates() > 0)
            pass->getTextureUnitState(0)->setAlphaOperation(Ogre::LBX_MODULATE, Ogre::LBS_TEXTURE, Ogre::LBS_MANUAL,
                                                            1.0f, alpha);
    }
    SetVariantConstant("alpha", alpha);
}

template <typename T>
void CCurrents::SetVariantConstant(const std::string& name, const T& value)
{
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    for (const CurrentMaterial& current : m_Materials)
    {
        // The ribbon's own programs too, so that the plain lighting mode fades as the others do.
        std::vector<Ogre::MaterialPtr> targets = {current.material};
        for (const char* suffix : kVariantSuffixes)
            if (Ogre::MaterialPtr variant = materials.getByName(current.material->getName() + suffix,
                                                                Ogre::RGN_AUTODETECT))
                targets.push_back(variant);
        for (const Ogre::MaterialPtr& target : targets)
            if (Ogre::Pass* pass = CurrentsFirstPass(target))
            {
                SetNamedConstantIfExists(ProgramParameters(pass, ProgramKind::Vertex), name, value);
                SetNamedConstantIfExists(ProgramParameters(pass, ProgramKind::Fragment), name, value);
            }
    }
}

float CCurrents::CaptionAlpha(float scaleLimitMin, float scaleLimitMax, float cameraScale)
{
    const float alpha = (scaleLimitMin - cameraScale) / (scaleLimitMin - scaleLimitMax);
    return std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
}

void CCurrents::Update(float speedFactor)
{
    if (m_bVisible)
    {
        const float delta = CGlobalTimer::getSingletonPtr() != nullptr ? CGlobalTimer::getSingleton().delta : 0.0f;
        for (size_t i = 0; i < m_Materials.size(); ++i)
        {
            Ogre::Pass* pass = CurrentsFirstPass(m_Materials[i].material);
            if (pass == nullptr || pass->getNumTextureUnitStates() < 2)
                continue;
            Ogre::TextureUnitState* stripes = pass->getTextureUnitState(1);
            const float scroll = std::fmod(stripes->getTextureVScroll() +
                                               delta * m_fSpeedFactor * (speedFactor * m_Materials[i].speed),
                                           1.0f);
            stripes->setTextureVScroll(scroll);
            Ogre::Technique* drawn = m_Entities[i]->getSubEntity(0)->getTechnique();
            if (drawn != nullptr && drawn->getNumPasses() > 0)
                SetNamedConstantIfExists(ProgramParameters(drawn->getPass(0), ProgramKind::Vertex),
                                         "texture_scroll_v", scroll);
        }
    }
    if (m_bCaptionsVisible)
    {
        const float alpha = CaptionAlpha(m_fScaleLimitMin, m_fScaleLimitMax, m_fCameraScale);
        for (const auto& [name, caption] : m_Captions)
            caption.batch->SetTextAlpha(caption.handle, alpha);
        m_ColdBatch->Update();
        m_WarmBatch->Update();
    }
}

void CCurrents::SetVisible(bool visible, bool captionsVisible)
{
    m_bVisible = visible;
    m_bCaptionsVisible = captionsVisible;
    for (Ogre::Entity* entity : m_Entities)
        entity->setVisible(visible);
    for (CStaticText3D* batch : {m_ColdBatch.get(), m_WarmBatch.get()})
        if (batch->m_bVisible != captionsVisible)
            batch->SetVisible(captionsVisible);
}

void CCurrents::RegisterPickObjects(CObjectPicker& picker)
{
    m_Picker = &picker;
    for (const CObjectPicker::ObjectPtr& object : m_CaptionPickObjects)
        picker.AddObject(object);
}

std::vector<Ogre::Vector3> CCurrents::GetCaptionPoints(int32_t objectId) const
{
    std::vector<Ogre::Vector3> points;
    for (const auto& [name, caption] : m_Captions)
    {
        if (caption.objectId != objectId)
            continue;
        const std::vector<CStaticText3D::BatchRecord>& batches = caption.batch->GetBatches();
        const CStaticText3D::TextHandle& at = caption.handle;
        if (at.batch < batches.size() && at.index < batches[at.batch].anchors.size())
            points.push_back(batches[at.batch].anchors[at.index]);
    }
    return points;
}
}
