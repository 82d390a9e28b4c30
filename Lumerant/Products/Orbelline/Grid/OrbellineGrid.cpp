#include "Orbelline/Grid/OrbellineGrid.h"

#include "Orbelline/Captions/StaticText3D.h"
#include "Orbelline/Grid/InternationalDateLine.h"
#include "Orbelline/Grid/OrbellineGridMeridians.h"
#include "Orbelline/Grid/OrbellineGridParallels.h"
#include "Orbelline/Grid/OrbellineGridPolarCircle.h"
#include "Orbelline/Grid/OrbellineGridTropic.h"
#include "Orbelline/Grid/TerminatorLine.h"
#include "Orbelline/Lines/LineRenderable.h"
#include "Orbelline/Picker/ObjectPicker.h"

#include <CSceneLoader.h>
#include <Common/Files/CacheFolder.h>
#include <EngineLog.h>
#include <util.h>

#include <OgreEntity.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>

#include <algorithm>
#include <exception>

namespace Orbelline3D
{
namespace
{
const char* const kInitSignature = "void __cdecl Orbelline3D::COrbellineGrid::Init(class TuningControl *,const class "
                                   "std::basic_string<char> &,class Orbelline3D::CObjectPicker *)";
const char* const kGeometryGroup = "OrbellineGridGeometry";

template <typename Part>
Part* Configure(Part* part, const char* name, const char* pattern, const char* primeGroup, bool open)
{
    part->SetPartName(name);
    part->SetNamePattern(pattern);
    part->SetPrimeGroupName(primeGroup);
    part->SetOpenPolylines(open);
    return part;
}
}

COrbellineGrid::COrbellineGrid(Ogre::SceneManager* sceneManager, TextureFont* font)
    : m_SceneManager(sceneManager)
    , m_Font(font)
    , m_SharedText(std::make_unique<CStaticText3D>(sceneManager, font, nullptr, "", "StaticText3D"))
{
    CStaticText3D* text = m_SharedText.get();
    CHeightMap* heights = &m_HeightMap;
    AddPart(Configure(new COrbellineGridMeridians(sceneManager, text, heights), "Meridians", "m_([^_]+)(_[0-9]+)?",
                      "Prime", true));
    AddPart(Configure(new COrbellineGridParallels(sceneManager, text, heights), "Parallels",
                      "p_([^_]+)(_[sn][0-9]+)?", "Equator", false));
    AddPart(new COrbellineGridPolarCircle(sceneManager, text, heights, 2));
    auto* tropics = new COrbellineGridTropic(sceneManager, text, heights, 4);
    tropics->SetPartName("Tropics");
    tropics->SetNamePattern("t_(.*)");
    tropics->SetCircle(23.43779945f, "HG_Tropic of Cancer", "HG_Tropic of Capricorn");
    AddPart(tropics);
    AddPart(Configure(new CInternationalDateLine(sceneManager, text, heights), "IDL", "IDL", "Lines", true));
    AddPart(new CTerminatorLine(sceneManager, text, heights));
}

COrbellineGrid::~COrbellineGrid()
{
    for (const std::unique_ptr<COrbellineGridPart>& part : m_Parts)
        part->RemovePickObjects(m_Picker);
    m_Parts.clear();
    m_SharedText.reset();
}

void COrbellineGrid::AddPart(COrbellineGridPart* part)
{
    const bool held = std::any_of(m_Parts.begin(), m_Parts.end(),
                                  [part](const std::unique_ptr<COrbellineGridPart>& p) { return p.get() == part; });
    if (m_bInitialised || held)
    {
        // The grid owns what it is given; a part it does not take goes.
        if (!held)
            delete part;
        return;
    }
    m_Parts.emplace_back(part);
}

void COrbellineGrid::LoadHeightMap()
{
    if (m_CacheFolder.empty())
        m_CacheFolder = CacheFolder().string();
    if (m_HeightMap.Load(kHeightMapFile, m_CacheFolder))
        return;
    m_HeightMap.Compute(m_SceneManager);
    // A map that met no surface (no continents loaded yet) is not kept for later starts.
    if (m_HeightMap.HasSurface())
        m_HeightMap.Save(m_CacheFolder, kHeightMapFile);
}

void COrbellineGrid::Init(TuningControl* tuning, const std::string& prefix, CObjectPicker* picker)
{
    if (m_bInitialised)
        return;
    m_Picker = picker;
    LoadHeightMap();
    LoadGridParts(tuning, prefix);
    m_SharedText->Build();
    m_SharedText->SetShadowColor(Ogre::ColourValue(0.0f, 0.0f, 0.0f, 0.0f));
    m_bInitialised = true;
    if (m_Picker != nullptr && m_bVisible)
        for (const std::unique_ptr<COrbellineGridPart>& part : m_Parts)
            part->AddPickObjects(m_Picker);
}

void COrbellineGrid::LoadGridParts(TuningControl* tuning, const std::string& prefix)
{
    auto& groups = Ogre::ResourceGroupManager::getSingleton();
    if (!groups.resourceGroupExists(kGeometryGroup))
        groups.createResourceGroup(kGeometryGroup, true);
    Ogre::SceneManager* gridScene = Ogre::Root::getSingleton().createSceneManager();
    try
    {
        CSceneLoader loader;
        loader.SetResourceGroup(kGeometryGroup);
        loader.Load("grid.SSS", gridScene);
    }
    catch (const std::exception& error)
    {
        LogEngineMessage(FormatString("%s: %s", kInitSignature, error.what()));
    }
    for (const std::unique_ptr<COrbellineGridPart>& part : m_Parts)
    {
        part->CollectLines(gridScene);
        part->Init(tuning, prefix);
        part->DrawLines();
        part->InitCaptions();
    }
    if (m_Picker != nullptr)
        m_Picker->PrepareObjects("HG_.*", gridScene, true);
    Ogre::Root::getSingleton().destroySceneManager(gridScene);
    groups.destroyResourceGroup(kGeometryGroup);
}

void COrbellineGrid::Update(const Ogre::Camera* camera)
{
    for (const std::unique_ptr<COrbellineGridPart>& part : m_Parts)
        part->Update(camera);
    m_SharedText->Update();
}

void COrbellineGrid::SetVisible(bool visible, bool animate)
{
    m_bVisible = visible;
    for (const std::unique_ptr<COrbellineGridPart>& part : m_Parts)
    {
        part->SetVisible(visible, animate);
        if (m_Picker == nullptr)
            continue;
        if (visible)
        {
            // Shown again while still shown: no second set of pick objects.
            part->RemovePickObjects(m_Picker);
            part->AddPickObjects(m_Picker);
        }
        else
            part->RemovePickObjects(m_Picker);
    }
    if (m_SharedText->m_bVisible != visible)
        m_SharedText->SetVisible(visible);
}

void COrbellineGrid::SetTextVisible(bool visible)
{
    for (const std::unique_ptr<COrbellineGridPart>& part : m_Parts)
    {
        part->SetNamesShown(visible);
        CStaticText3D* own = part->GetOwnText();
        const bool shown = visible && (part->IsVisible() || part->IsPrimeShown());
        if (own->m_bVisible != shown)
            own->SetVisible(shown);
    }
    if (m_SharedText->m_bVisible != m_bVisible)
        m_SharedText->SetVisible(m_bVisible);
}

void COrbellineGrid::SetLineWidthFactor(float factor)
{
    for (const std::unique_ptr<COrbellineGridPart>& part : m_Parts)
        part->SetWidthScale(factor);
}

void COrbellineGrid::SetRelativeScale(float scale)
{
    for (const std::unique_ptr<COrbellineGridPart>& part : m_Parts)
        part->SetRelativeScale(scale);
}

void COrbellineGrid::SetObjectPicker(CObjectPicker* picker)
{
    for (const std::unique_ptr<COrbellineGridPart>& part : m_Parts)
        part->RemovePickObjects(m_Picker);
    m_Picker = picker;
    if (m_Picker == nullptr || !m_bInitialised || !m_bVisible)
        return;
    for (const std::unique_ptr<COrbellineGridPart>& part : m_Parts)
        part->AddPickObjects(m_Picker);
}

bool COrbellineGrid::IsAnimating()
{
    return std::any_of(m_Parts.begin(), m_Parts.end(),
                       [](const std::unique_ptr<COrbellineGridPart>& part) { return part->IsFading(); });
}

COrbellineGridPart* COrbellineGrid::FindPrimeLinePart(const std::string& name) const
{
    for (const std::unique_ptr<COrbellineGridPart>& part : m_Parts)
        if (part->IsPrimeLine(name))
            return part.get();
    return nullptr;
}
}
