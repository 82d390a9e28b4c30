#pragma once

#include "CAnimationCommand.h"

#include <memory>
#include <vector>

// Starts one of its commands, chosen at each start by weight, and then acts
// as that command. A draw that reaches no item (only possible when negative
// weights make the total negative) starts nothing and counts as finished,
// leading to the next command of the list.
class CChanceCommand : public CAnimationCommand
{
public:
    struct Item
    {
        // The weights of this item and of every item before it.
        float cumulativeWeight;
        std::shared_ptr<CAnimationCommand> command;
    };

    // Appends an item of the weight as written.
    void AddItem(int weight, const std::shared_ptr<CAnimationCommand>& command);

    int GetNextIndex() override;
    bool IsFinished() override;
    void Start(Object* object) override;
    std::string ToString() override;

    const std::vector<Item>& GetItems() const { return m_Items; }
    // -1 after a draw that reached no item.
    int GetChosenIndex() const { return m_ChosenIndex; }

private:
    CAnimationCommand* Chosen() const;

    std::vector<Item> m_Items;
    int m_ChosenIndex = 0;
};
