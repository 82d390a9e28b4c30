#include "CChanceCommand.h"

#include <RandomGenerators.h>
#include <TruncateToInt.h>
#include <util.h>

void CChanceCommand::AddItem(int weight, const std::shared_ptr<CAnimationCommand>& command)
{
    const float previous = m_Items.empty() ? 0.0f : m_Items.back().cumulativeWeight;
    m_Items.push_back({static_cast<float>(weight) + previous, command});
}

CAnimationCommand* CChanceCommand::Chosen() const
{
    if (m_ChosenIndex < 0 || m_ChosenIndex >= static_cast<int>(m_Items.size()))
        return nullptr;
    return m_Items[m_ChosenIndex].command.get();
}

int CChanceCommand::GetNextIndex()
{
    CAnimationCommand* chosen = Chosen();
    return chosen ? chosen->GetNextIndex() : -1;
}

bool CChanceCommand::IsFinished()
{
    CAnimationCommand* chosen = Chosen();
    return !chosen || chosen->IsFinished();
}

void CChanceCommand::Start(Object* object)
{
    if (m_Items.empty())
    {
        m_ChosenIndex = -1;
        return;
    }
    const float r = RandomFloat(0.0f, 1.0f) * m_Items.back().cumulativeWeight;
    m_ChosenIndex = -1;
    for (size_t i = 0; i < m_Items.size(); ++i)
    {
        if (m_Items[i].cumulativeWeight >= r)
        {
            m_ChosenIndex = static_cast<int>(i);
            break;
        }
    }
    if (CAnimationCommand* chosen = Chosen())
        chosen->Start(object);
}

std::string CChanceCommand::ToString()
{
    std::string text = "chance_command\n";
    for (const Item& item : m_Items)
    {
        text += FormatString("%i, ", TruncateToInt(item.cumulativeWeight));
        text += item.command->ToString();
        text += "\n";
    }
    return text;
}
