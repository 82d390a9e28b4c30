#include "ComplexAction.h"

#include "ActionFactory.h"
#include "JsonValues.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace CameraInteractionSystem
{
ComplexAction::ComplexAction(const nlohmann::json& object, Ogre::SceneManager* sceneManager)
{
    const auto actions = object.find("actions");
    if (actions != object.end() && actions->is_array())
        for (const nlohmann::json& element : *actions)
            if (std::unique_ptr<Action> child = CreateAction(element, sceneManager))
                m_Children.push_back(std::move(child));
    m_Running.assign(m_Children.size(), false);
    ReadBool(object, "parallel", m_Parallel);
}

ComplexAction::~ComplexAction() = default;

bool ComplexAction::Start(bool active)
{
    if (m_Parallel)
    {
        for (size_t i = 0; i < m_Children.size(); ++i)
            m_Running[i] = m_Children[i]->Start(active);
        return AnyRunning();
    }
    m_Current = 0;
    for (; m_Current < m_Children.size(); ++m_Current)
        if ((m_Running[m_Current] = m_Children[m_Current]->Start(active)))
            return true;
    return false;
}

bool ComplexAction::Update(bool active)
{
    if (m_Parallel)
    {
        for (size_t i = 0; i < m_Children.size(); ++i)
            if (m_Running[i])
                m_Running[i] = m_Children[i]->Update(active);
        return AnyRunning();
    }
    return RunSequence(active);
}

bool ComplexAction::RunSequence(bool active)
{
    for (; m_Current < m_Children.size(); ++m_Current)
    {
        Action& child = *m_Children[m_Current];
        m_Running[m_Current] = m_Running[m_Current] ? child.Update(active) : child.Start(active);
        if (m_Running[m_Current])
            return true;
    }
    return false;
}

void ComplexAction::Reset(Ogre::Camera* camera)
{
    std::fill(m_Running.begin(), m_Running.end(), false);
    for (const std::unique_ptr<Action>& child : m_Children)
        child->Reset(camera);
}

void ComplexAction::AddToTuning(TuningControl* tuning, const std::string& prefix)
{
    SetTuningControl(tuning);
    for (const std::unique_ptr<Action>& child : m_Children)
        child->AddToTuning(tuning, prefix);
}

bool ComplexAction::AnyRunning() const
{
    return std::find(m_Running.begin(), m_Running.end(), true) != m_Running.end();
}
}
