#include "Orbelline/Captions/PathCaptions.h"

#include "Orbelline/Captions/CaptionKey.h"
#include "Orbelline/Captions/StaticText3DPickerObject.h"
#include "Orbelline/ObjectsDB/ObjectsDB.h"
#include "Orbelline/ObjectsDB/WideText.h"

#include <CSceneLoader.h>
#include <EngineLog.h>
#include <SceneGraphUtil.h>
#include <TextureFont.h>
#include <TuningBranch.h>
#include <TuningControl.h>
#include <TuningLeafFinder.h>
#include <util.h>

#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <regex>

namespace Orbelline3D
{
namespace
{
constexpr uint8_t kPathCaptionQueueGroup = 55;
const char* const kInitCaptionsSignature = "void __cdecl Orbelline3D::CPathCaptions::InitCaptions(void)";

Ogre::SceneManager* EngineSceneManager()
{
    return Ogre::Root::getSingleton().getSceneManagers().begin()->second;
}

float PathLength(const CSpline& path)
{
    return path.GetKeys().empty() ? 0.0f : path.GetKeys().back().value;
}

float LayoutEnd(const CPathCaptions::PathCaptionRecord& caption, float start, float size, float spacing)
{
    return start + (static_cast<float>(caption.length - 1) * spacing + caption.width * size) / PathLength(caption.path);
}

TuningControl::CBranch& CaptionsBranch(TuningControl& tuning, const std::string& name)
{
    std::vector<std::string> components;
    TuningControl::CLeafFinder::SplitName(name + ".Captions", components);
    TuningControl::CBranch* branch = tuning.GetRoot().FindBranch(components);
    return branch != nullptr ? *branch : tuning.GetRoot().AddBranch(components);
}
}

CPathCaptions::CPathCaptions(const std::string& name, const std::string& prefix, const std::string& sceneFileName,
                             TuningControl* tuning, TextureFont* font, bool createPickObjects)
    : CTuningControlListener(tuning)
    , m_Name(name)
    , m_Prefix(prefix)
    , m_bCreatePickObjects(createPickObjects)
    , m_SceneManager(EngineSceneManager())
{
    m_MainText = MakeTextSet(font);
    m_TextColor.r = GetParameter(name + ".TextColor.r", m_TextColor.r);
    m_TextColor.g = GetParameter(name + ".TextColor.g", m_TextColor.g);
    m_TextColor.b = GetParameter(name + ".TextColor.b", m_TextColor.b);
    m_bUppercase = GetParameter(name + ".Uppercase", 0.0f) > 0.5f;
    LoadPathDummies(sceneFileName);
    InitCaptions();
    LinkGroupParameters();
    m_bInitialised = true;
}

CPathCaptions::~CPathCaptions()
{
    if (m_Picker)
        for (const CObjectPicker::ObjectPtr& object : m_PickObjects)
            m_Picker->RemoveObject(object);
    m_PickObjects.clear();
    m_MainText.reset();
    m_AlternativeText.reset();
    // The prefix comes from the objects database: matched as text, not as a pattern.
    DestroySceneNodesWithPrefix(m_Prefix + "_", m_SceneManager);
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    if (groups.resourceGroupExists(m_Name))
        groups.destroyResourceGroup(m_Name);
}

std::unique_ptr<CStaticText3D> CPathCaptions::MakeTextSet(TextureFont* font) const
{
    auto text = std::make_unique<CStaticText3D>(m_SceneManager, font, nullptr, "", "StaticText3DFog");
    text->m_uRenderQueueGroup = kPathCaptionQueueGroup;
    return text;
}

void CPathCaptions::LoadPathDummies(const std::string& sceneFileName)
{
    CSceneLoader loader;
    loader.SetResourceGroup(m_Name);
    try
    {
        loader.Load(sceneFileName.c_str(), m_SceneManager);
    }
    catch (const std::exception& error)
    {
        LogEngineMessage(FormatString("While loading %s: %s", sceneFileName.c_str(), error.what()));
    }
    
    const std::regex dummy = MakeTextRegex("Dummy_(.*?)([0-9]+)_[0-9]+");
    for (size_t i = 0; i < loader.nodes.size(); ++i)
    {
        const Ogre::SceneNode* node = loader.GetNodeByIndex(i);
        if (node == nullptr)
            continue;
        const std::string& nodeName = node->getName();
        std::smatch match;
        if (nodeName.compare(0, 5, "Dummy") != 0 || !std::regex_match(nodeName, match, dummy))
            continue;
        m_Dummies[match[1].str() + match[2].str()].push_back(nodeName);
    }
}

void CPathCaptions::InitCaptions()
{
    CObjectsDB& database = CObjectsDB::getSingleton();
    const bool english = database.GetLanguage() == "en";
    const float groupSize = GetParameter(m_Name + ".Size", 1.0f);
    const float groupSpacing = GetParameter(m_Name + ".LetterSpacing", 0.0f);
    // Without a tuning control every caption takes the defaults.
    TuningControl defaults;
    TuningControl::CBranch& branch = CaptionsBranch(m_TuningControl != nullptr ? *m_TuningControl : defaults, m_Name);
    for (auto& [key, dummies] : m_Dummies)
        InitCaption(branch, key, dummies, english, groupSize, groupSpacing);

    m_MainText->Build();
    if (m_AlternativeText)
        m_AlternativeText->Build();
    for (auto& [key, caption] : m_Captions)
        LinkCaption(key, caption, english);
    for (auto& [key, caption] : m_Captions)
    {
        if (!caption.individualColour)
            continue;
        const std::string colour = m_Name + ".Captions." + key + ".Color.";
        PathCaptionRecord* record = &caption;
        AddParameterLink(colour + "r", colour + "g", colour + "b", [this, record](float r, float g, float b) {
            if (!m_bInitialised)
                return;
            record->textSet->SetTextColor(record->handle, Ogre::ColourValue(r, g, b, 1.0f));
            record->textSet->UpdateMeshes();
        });
    }
    AddParameterLink(m_Name + ".TextColor.r", m_Name + ".TextColor.g", m_Name + ".TextColor.b",
                     [this](float r, float g, float b) {
                         if (!m_bInitialised)
                             return;
                         for (auto& [key, caption] : m_Captions)
                             if (!caption.individualColour)
                                 caption.textSet->SetTextColor(caption.handle, Ogre::ColourValue(r, g, b, 1.0f));
                         m_MainText->UpdateMeshes();
                         if (m_AlternativeText)
                             m_AlternativeText->UpdateMeshes();
                     });
    m_Dummies.clear();

    if (!m_bCreatePickObjects)
        return;
    for (auto& [key, caption] : m_Captions)
        m_PickObjects.push_back(std::make_shared<CStaticText3DPickerObject>(
            caption.textSet, caption.handle, caption.databaseName, static_cast<uint32_t>(caption.objectId)));
}

void CPathCaptions::RegisterPickObjects(CObjectPicker& picker)
{
    m_Picker = &picker;
    for (const CObjectPicker::ObjectPtr& object : m_PickObjects)
        picker.AddObject(object);
}

void CPathCaptions::InitCaption(TuningControl::CBranch& branch, const std::string& key,
                                const std::vector<std::string>& dummies, bool english, float groupSize,
                                float groupSpacing)
{
    CObjectsDB& database = CObjectsDB::getSingleton();
    const std::string& language = database.GetLanguage();

    std::vector<std::string> names = dummies;
    std::sort(names.begin(), names.end());
    PathCaptionRecord caption;
    for (const std::string& name : names)
    {
        Ogre::SceneNode* node = m_SceneManager->getSceneNode(name);
        caption.path.AddPoint(node->_getDerivedPosition(), false);
        DestroySceneNode(node);
    }

    const std::string captionName = key.size() < 2 ? key : key.substr(0, key.size() - 2);
    const bool prefixed = !m_Prefix.empty() && captionName.find('_') == std::string::npos;
    const std::string databaseName = prefixed ? m_Prefix + "_" + captionName : captionName;
    const std::string cleanName = CaptionKey(captionName);
    const CObjectsDB::IdSet ids = database.GetSplineObjectIDs(databaseName);
    if (ids.empty())
    {
        LogEngineMessage(FormatString("%s: %s not found.", kInitCaptionsSignature, databaseName.c_str()));
        return;
    }

    // The first id of a name with several is the smallest, so that a run repeats.
    caption.objectId = *std::min_element(ids.begin(), ids.end());
    std::wstring label = database.GetObjectInfo(caption.objectId).label;
    if (m_bUppercase)
        label = ToUpperWide(label);
    // Without a second dummy or a label there is nothing to lay.
    
    if (label.empty() || PathLength(caption.path) <= 0.0f)
        return;

    std::string captionKey = cleanName;
    for (unsigned long i = 0; m_Captions.count(captionKey) != 0;)
        captionKey = FormatString("%s%lu", cleanName.c_str(), ++i);

    const std::string c = captionKey + ".";
    const std::string g = c + language + ".";
    const Ogre::Vector3 displacement(branch.GetParameter(c + "Displacement.x", 0.0f).Value,
                                     branch.GetParameter(c + "Displacement.y", 0.0f).Value,
                                     branch.GetParameter(c + "Displacement.z", 0.0f).Value);
    if (!branch.HasParameter(g + "Start"))
        branch.SetParameter(g + "Start", branch.GetParameter(c + "en.Start", 0.0f).Value);
    const float start = branch.GetParameter(g + "Start", 0.0f).Value;
    if (!branch.HasParameter(g + "Size") || branch.GetParameter(g + "Size", 0.0f).Value < FLT_EPSILON)
        branch.SetParameter(g + "Size", branch.GetParameter(c + "en.Size", groupSize).Value);
    const float size = branch.GetParameter(g + "Size", 0.0f).Value;
    if (!branch.HasParameter(g + "LetterSpacing"))
        branch.SetParameter(g + "LetterSpacing", branch.GetParameter(c + "en.LetterSpacing", groupSpacing).Value);
    const float spacing = branch.GetParameter(g + "LetterSpacing", 0.0f).Value;

    if (branch.GetParameter(c + "UseAlternativeShade", 0.0f).Value > 0.5f)
    {
        CreateAlternativeText();
        caption.textSet = m_AlternativeText.get();
    }
    else
    {
        caption.textSet = m_MainText.get();
    }
    caption.width = caption.textSet->MeasureText(label, true);
    caption.length = label.size();
    const float end = LayoutEnd(caption, start, size, spacing);
    if (english && std::fabs(branch.GetParameter(g + "End", 0.0f).Value - end) > 0.001f)
        branch.SetParameter(g + "End", end);

    Ogre::ColourValue colour = m_TextColor;
    caption.individualColour = branch.GetParameter(c + "IndividualColor", 0.0f).Value != 0.0f;
    if (caption.individualColour)
    {
        colour.r = branch.GetParameter(c + "Color.r", m_TextColor.r).Value;
        colour.g = branch.GetParameter(c + "Color.g", m_TextColor.g).Value;
        colour.b = branch.GetParameter(c + "Color.b", m_TextColor.b).Value;
    }
    caption.handle = caption.textSet->AddText(caption.path, displacement, Ogre::Vector3::ZERO, label, colour, false,
                                              start, end, size);
    caption.customProperty = database.GetObjectCustomProperty(caption.objectId);
    if (m_bCreatePickObjects)
        caption.databaseName = databaseName;
    m_Captions.emplace(captionKey, std::move(caption));
}

void CPathCaptions::LinkCaption(const std::string& key, PathCaptionRecord& caption, bool english)
{
    const std::string b = m_Name + ".Captions." + key + ".";
    const std::string h = b + CObjectsDB::getSingleton().GetLanguage() + ".";
    PathCaptionRecord* record = &caption;
    AddParameterLink(b + "Displacement.x", b + "Displacement.y", b + "Displacement.z",
                     [this, record](float x, float y, float z) {
                         if (!m_bInitialised)
                             return;
                         record->textSet->SetTextOffset(record->handle, Ogre::Vector3(x, y, z));
                         record->textSet->UpdateMeshes();
                     });
    AddParameterLink(h + "Start", h + "Size", h + "LetterSpacing",
                     [this, record, h, english](float start, float size, float spacing) {
                         if (m_bInitialised)
                             ApplyCaptionLayout(*record, h, english, start, size, spacing);
                     });
}

void CPathCaptions::ApplyCaptionLayout(PathCaptionRecord& caption, const std::string& languagePrefix, bool english,
                                       float start, float size, float spacing)
{
    const float end = LayoutEnd(caption, start, size, spacing);
    if (english && std::fabs(GetParameter(languagePrefix + "End", 0.0f) - end) > 0.001f)
        m_TuningControl->SetParameter(languagePrefix + "End", end);
    caption.textSet->SetTextLayout(caption.handle, start, end, size);
}

void CPathCaptions::CreateAlternativeText()
{
    if (!m_AlternativeText)
        m_AlternativeText = MakeTextSet(m_MainText->GetFont());
}

void CPathCaptions::LinkGroupParameters()
{
    const std::string& n = m_Name;
    GetParameter(n + ".DrawSplines", 0.0f);
    AddParameterLink(n + ".DrawSplines", [](float) {});
    AddParameterLink(n + ".ShadowColor.r", n + ".ShadowColor.g", n + ".ShadowColor.b",
                     [this](float r, float g, float b) {
                         if (m_bHasShadow)
                             m_MainText->SetShadowColor(Ogre::ColourValue(r, g, b, 1));
                     });
    m_fScaleLimitMin = GetParameter(n + ".ScaleLimitMin", -1.0f);
    m_fScaleLimitMax = GetParameter(n + ".ScaleLimitMax", 0.0f);
    AddParameterLink(n + ".ScaleLimitMin", n + ".ScaleLimitMax", [this](float minimum, float maximum) {
        m_fScaleLimitMin = minimum;
        m_fScaleLimitMax = maximum;
    });
    const auto linkShade = [this](const std::string& shade, CStaticText3D* text) {
        const std::string s = "Atmosphere.Lighting." + m_Name + shade;
        AddParameterLink(s + "Color.r", s + "Color.g", s + "Color.b", s + "Strength",
                         [text](float r, float g, float b, float strength) {
                             text->m_ShadeColor = Ogre::ColourValue(r, g, b, strength);
                         });
    };
    linkShade("TextShade", m_MainText.get());
    if (m_AlternativeText)
        linkShade("TextShade2", m_AlternativeText.get());
    m_fMinAlpha = GetParameter(n + ".MinAlpha", 0.0f);
    m_fMaxAlpha = GetParameter(n + ".MaxAlpha", 1.0f);
    AddParameterLink(n + ".MinAlpha", n + ".MaxAlpha", [this](float minimum, float maximum) {
        m_fMinAlpha = minimum;
        m_fMaxAlpha = maximum;
    });
    if (GetParameter(n + ".HasShadow", 1.0f) < 0.5f)
    {
        m_bHasShadow = false;
        m_MainText->SetShadowColor(Ogre::ColourValue(0, 0, 0, 0));
        if (m_AlternativeText)
            m_AlternativeText->SetShadowColor(Ogre::ColourValue(0, 0, 0, 0));
    }
}

std::vector<Ogre::Vector3> CPathCaptions::GetCaptionPoints(int32_t objectId) const
{
    std::vector<Ogre::Vector3> points;
    for (const auto& [key, caption] : m_Captions)
    {
        if (caption.objectId != objectId)
            continue;
        const auto& batches = caption.textSet->GetBatches();
        if (caption.handle.batch < batches.size() && caption.handle.index < batches[caption.handle.batch].count)
            points.push_back(batches[caption.handle.batch].anchors[caption.handle.index]);
    }
    return points;
}
}
