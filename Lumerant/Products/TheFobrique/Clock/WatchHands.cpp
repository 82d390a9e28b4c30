#include "TheFobrique/Clock/WatchHands.h"

#include <EngineLog.h>

#include <OgreEntity.h>
#include <OgreMaterial.h>
#include <OgrePass.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreTechnique.h>

#include <cmath>

namespace TheFobrique3D
{
namespace
{
constexpr float PiBy6 = 0.5235988f;
constexpr float PiBy30 = 0.10471976f;
constexpr float TwoPiBy31 = 0.2026834f;
constexpr float TwoPiBy7 = 0.8975979f;
constexpr float OneBy60 = 0.016666668f;
// The second hand runs this far ahead of the wall clock once synchronised.
constexpr double SecondLead = 1.05;

struct HandNode
{
    const char* name;
    const char* missing;
};

// In the order of the hands' enumeration.
constexpr HandNode HandNodes[] = {
    {"Arrow_hour01", "Hour pointer object not found."},
    {"Arrow_min01", "Minute pointer object not found."},
    {"Arrow_sec01", "Second pointer object not found."},
    {"Arrow_data01", "Date pointer object not found."},
    {"Arrow_day01", "Day of week pointer object not found."},
    {"Arrow_hour01shadow", "Hour pointer shadow object not found."},
    {"Arrow_min01shadow", "Minute pointer shadow object not found."},
    {"Arrow_sec_shadow01", "Second pointer shadow object not found."},
    {"Arrow_data01shadow", "Date pointer shadow object not found."},
    {"Arrow_day01shadow", nullptr},
    {"W_moondisk01", "Moon disk pointer object not found."},
    {"Balancewheel_01shadow", nullptr},
};

constexpr const char* ShadowEntities[] = {"Arrow_hour01shadow", "Arrow_min01shadow",  "Arrow_sec_shadow01",
                                          "Arrow_data01shadow", "Arrow_day01shadow", "Balancewheel_01shadow"};

// The moon's age in days at the first of the year, from the year's place in
// the 19-year cycle, plus month and day: negative for the first days of a
// cycle's first year, as the watch has always shown it.
int MoonDay(const std::tm& time)
{
    const int year = time.tm_year - 94;
    int n = 19;
    if (year > 0)
        n = year % 19 == 0 ? 19 : year % 19;
    else if (year < 0)
        n = year % 19 + 19;
    return (11 * n + time.tm_mon + time.tm_mday - 13) % 30;
}

void Turn(Ogre::SceneNode* node, float angle)
{
    node->resetToInitialState();
    node->rotate(Ogre::Quaternion(Ogre::Radian(angle), Ogre::Vector3::UNIT_Z), Ogre::Node::TS_LOCAL);
}
}

WatchHands::Angles WatchHands::AnglesAt(const std::tm& time, float seconds)
{
    Angles angles;
    angles.second = -(seconds - std::fmod(seconds, 0.2f)) * PiBy30;
    angles.hour = static_cast<float>(-(static_cast<double>((time.tm_hour + time.tm_min * OneBy60) * PiBy6) + 0.04));
    angles.minute = static_cast<float>(-(static_cast<double>((time.tm_sec * OneBy60 + time.tm_min) * PiBy30) + 0.03));
    angles.date = -static_cast<float>(time.tm_mday) * TwoPiBy31;
    angles.weekday = -static_cast<float>(time.tm_wday) * TwoPiBy7;
    angles.moon = static_cast<float>(MoonDay(time)) * PiBy30;
    return angles;
}

void WatchHands::SetUp(Ogre::SceneManager* sceneManager, const std::tm& localTime, double now)
{
    m_Ready = false;
    bool complete = true;
    for (int hand = 0; hand < HandCount; ++hand)
    {
        const HandNode& row = HandNodes[hand];
        m_Nodes[hand] = nullptr;
        if (!sceneManager->hasSceneNode(row.name))
        {
            if (row.missing)
                LogEngineMessage(row.missing);
            complete = false;
            continue;
        }
        m_Nodes[hand] = sceneManager->getSceneNode(row.name);
        m_Nodes[hand]->setInitialState();
    }
    if (!complete)
        return;
    DrawShadowsDarkening(sceneManager);
    m_ReferenceTime = now;
    m_SecondsOfDayAtStart = static_cast<float>(localTime.tm_hour * 3600 + localTime.tm_min * 60 + localTime.tm_sec);
    m_StartSecond = localTime.tm_sec;
    m_SecondSynchronised = false;
    m_Ready = true;
}

void WatchHands::DrawShadowsDarkening(Ogre::SceneManager* sceneManager)
{
    for (const char* name : ShadowEntities)
    {
        if (!sceneManager->hasEntity(name))
            continue;
        Ogre::Entity* entity = sceneManager->getEntity(name);
        for (Ogre::SubEntity* subEntity : entity->getSubEntities())
        {
            const Ogre::MaterialPtr& material = subEntity->getMaterial();
            if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
                continue;
            Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
            pass->setSceneBlending(Ogre::SBF_DEST_COLOUR, Ogre::SBF_SOURCE_COLOUR);
            pass->setDepthWriteEnabled(false);
        }
    }
}

float WatchHands::SecondsAt(double now) const
{
    return static_cast<float>(std::fmod(now - m_ReferenceTime + m_SecondsOfDayAtStart, 60.0));
}

void WatchHands::Update(const std::tm& localTime, double now)
{
    if (!m_Ready)
        return;
    if (!m_SecondSynchronised && localTime.tm_sec != m_StartSecond)
    {
        m_SecondSynchronised = true;
        m_ReferenceTime = now - SecondLead;
    }
    const Angles angles = AnglesAt(localTime, SecondsAt(now));
    const float turns[] = {angles.hour, angles.minute, angles.second, angles.date, angles.weekday};
    for (int hand = HourHand; hand <= WeekdayHand; ++hand)
    {
        Turn(m_Nodes[hand], turns[hand]);
        Turn(m_Nodes[hand + HourShadow], turns[hand]);
    }
    Turn(m_Nodes[MoonDisc], angles.moon);
}
}
