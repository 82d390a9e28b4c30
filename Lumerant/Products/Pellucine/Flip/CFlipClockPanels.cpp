#include "Pellucine/Flip/CFlipClockPanels.h"

#include "Pellucine/Faces/FaceTime.h"

#include <OgreEntity.h>
#include <OgrePass.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

namespace Pellucine3D
{
namespace
{
// The am/pm card's picture holds "AM" and "PM" side by side.
void ScrollToMark(const Ogre::MaterialPtr& material, bool isAM)
{
    if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
        return;
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    if (pass->getNumTextureUnitStates() > 0)
        pass->getTextureUnitState(0)->setTextureUScroll(isAM ? 0.0f : 0.5f);
}
}

CFlipClockPanels::CFlipClockPanels(const std::tm& localTime)
    : m_LocalTime(localTime)
{
}

CFlipClockPanels::~CFlipClockPanels()
{
    if (m_SceneManager)
        SharedFlipPanelTables().Forget(m_SceneManager);
}

void CFlipClockPanels::AddObject(Unit unit, std::unique_ptr<Object> object)
{
    if (!m_References[unit] || object->Length() > m_References[unit]->Length())
        m_References[unit] = object.get();
    m_Objects[unit].push_back(std::move(object));
}

void CFlipClockPanels::ShowNumber(Unit unit, int value)
{
    FlipUnit& card = m_Units[unit];
    card.m_NewTop.SetNumber(static_cast<unsigned>(value));
    card.m_NewFlapBack.SetNumber(static_cast<unsigned>(value));
    if (m_Shown[unit] == -1 || m_Hold)
    {
        card.m_OldBottom.SetNumber(static_cast<unsigned>(value));
        card.m_OldFlapFront.SetNumber(static_cast<unsigned>(value));
    }
    else
    {
        card.m_OldBottom.SetNumber(static_cast<unsigned>(m_Shown[unit]));
        card.m_OldFlapFront.SetNumber(static_cast<unsigned>(m_Shown[unit]));
        for (const std::unique_ptr<Object>& object : m_Objects[unit])
        {
            if (object->Length() > 0.0f)
                object->StartPlay();
        }
        Object* reference = m_References[unit];
        if (m_FlipCallback && reference && reference->FirstObject() && reference->FirstObject()->isVisible())
            m_FlipCallback();
    }
    m_Shown[unit] = value;
}

void CFlipClockPanels::Update()
{
    const FaceTime time = ReadFaceTime(m_LocalTime, m_TwelveHour);
    if (time.hour != m_Shown[Hours] || m_TwelveHour != m_TwelveHourApplied)
    {
        m_TwelveHourApplied = m_TwelveHour;
        if (m_Shown[Hours] == -1)
            m_PreviousIsAM = time.isAM;
        ShowNumber(Hours, time.hour);
        SetAmPm(time.isAM);
    }
    if (time.minute != m_Shown[Minutes])
        ShowNumber(Minutes, time.minute);
    if (time.second != m_Shown[Seconds])
        ShowNumber(Seconds, time.second);

    FlipUnit& hours = m_Units[Hours];
    for (FlipPanel* panel : {&hours.m_NewTop, &hours.m_OldBottom, &hours.m_NewFlapBack, &hours.m_OldFlapFront})
        panel->RefreshVisibility();
    SetAmPm(time.isAM);

    for (Unit unit : {Hours, Minutes, Seconds})
    {
        if (m_References[unit] && m_References[unit]->IsPlaying())
        {
            for (const std::unique_ptr<Object>& object : m_Objects[unit])
                object->Update();
        }
        else if (unit == Hours)
        {
            m_AmPmDirty = false;
        }
    }
    if (m_SharedMaterial)
        UpdateMaterialGroups();
}

void CFlipClockPanels::SetAmPm(bool isAM)
{
    if (m_FrontAmPm)
        m_FrontAmPm->setVisible(m_TwelveHour);
    if (m_BackAmPm && !m_AmPmDirty)
        m_BackAmPm->setVisible(m_TwelveHour);
    if (m_TwelveHour)
    {
        ScrollToMark(m_FrontAmPmMaterial, isAM);
        ScrollToMark(m_BackAmPmMaterial, m_PreviousIsAM);
    }
    m_PreviousIsAM = isAM;
}

void CFlipClockPanels::AddToMaterialGroup(Ogre::Entity* entity)
{
    if (!entity || entity->getNumSubEntities() == 0)
        return;
    const std::string key = FlipMaterialKey(entity);
    std::vector<FlipMaterialGroup>& groups = m_MaterialGroups[key];
    if (groups.empty() || groups.back().m_Entities.size() >= FlipMaterialGroup::kMaxEntities)
        groups.emplace_back(key, entity);
    groups.back().Add(entity);
}

void CFlipClockPanels::UpdateMaterialGroups()
{
    for (auto& [key, groups] : m_MaterialGroups)
    {
        for (FlipMaterialGroup& group : groups)
            group.Update();
    }
}
}
