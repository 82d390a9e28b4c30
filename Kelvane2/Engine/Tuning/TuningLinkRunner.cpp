#include "TuningLinkRunner.h"

#include <map>
#include <mutex>
#include <utility>

namespace
{
// Held while a runner takes a call, so that once a tree's runner is taken
// away no call into it is under way; recursive, as a runner may make the
// call at once and the call change a value again.
std::recursive_mutex& RunnersMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

// The trees that have a runner; a tree forgets its own as it goes.
std::map<const TuningControl*, TuningLinkRunner>& Runners()
{
    static std::map<const TuningControl*, TuningLinkRunner> runners;
    return runners;
}
}

void SetTuningLinkRunner(const TuningControl& tuning, TuningLinkRunner runner)
{
    std::lock_guard<std::recursive_mutex> lock(RunnersMutex());
    if (runner)
        Runners()[&tuning] = std::move(runner);
    else
        Runners().erase(&tuning);
}

bool HandToTuningLinkRunner(const TuningControl& tuning, std::function<void()> call)
{
    std::lock_guard<std::recursive_mutex> lock(RunnersMutex());
    const auto found = Runners().find(&tuning);
    if (found == Runners().end())
        return false;
    // A copy: the call may set another runner meanwhile.
    const TuningLinkRunner runner = found->second;
    runner(std::move(call));
    return true;
}
