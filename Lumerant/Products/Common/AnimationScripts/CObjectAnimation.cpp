#include "CObjectAnimation.h"

#include "CAnimationCommand.h"

void CObjectAnimation::Update()
{
    const int count = static_cast<int>(commands.size());
    if (!active || currentIndex < 0 || currentIndex >= count)
        return;
    CAnimationCommand& current = *commands[currentIndex];
    if (!current.IsFinished())
        return;
    const int next = current.GetNextIndex();
    if (next == -1)
    {
        ++currentIndex;
        if (currentIndex >= count)
            currentIndex = 0;
    }
    else
    {
        currentIndex = next;
    }
    if (currentIndex >= 0 && currentIndex < count)
        commands[currentIndex]->Start(object);
}
