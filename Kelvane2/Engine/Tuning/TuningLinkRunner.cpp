#include "TuningLinkRunner.h"

#include <map>
#include <mutex>
#include <utility>

namespace
{
std::mutex& RunnersMutex()
{
    static std::mutex mutex;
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
    std::lock_guard<std::mutex> lock(RunnersMutex());
    if (runner)
        Runners()[&tuning] = std::move(runner);
    else
        Runners().erase(&tuning);
}

bool HandToTuningLinkRunner(const TuningControl& tuning, std::function<void()> call)
{
    TuningLinkRunner runner;
    {
        std::lock_guard<std::mutex> lock(RunnersMutex());
        const auto found = Runners().find(&tuning);
        if (found == Runners().end())
            return false;
        runner = found->second;
    }
    runner(std::move(call));
    return true;
}
