#include "Common/Tuning/OncePerProcess.h"

#include <CTuningControlListener.h>

#include <map>
#include <mutex>
#include <utility>

namespace
{
struct KeptValues
{
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, float> values;
};

KeptValues& Kept()
{
    static KeptValues kept;
    return kept;
}
}

float ReadOncePerProcess(const std::string& scope, const CTuningControlListener& tuning, const std::string& name,
                         float defaultValue)
{
    KeptValues& kept = Kept();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    const auto key = std::make_pair(scope, name);
    const auto found = kept.values.find(key);
    if (found != kept.values.end())
        return found->second;
    const float value = tuning.GetParameter(name, defaultValue);
    kept.values.emplace(key, value);
    return value;
}

void ForgetValuesReadOncePerProcess()
{
    KeptValues& kept = Kept();
    const std::lock_guard<std::mutex> lock(kept.mutex);
    kept.values.clear();
}
