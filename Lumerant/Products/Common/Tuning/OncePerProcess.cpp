#include "Common/Tuning/OncePerProcess.h"

#include <CTuningControlListener.h>

#include <map>
#include <mutex>
#include <utility>

float ReadOncePerProcess(const std::string& scope, const CTuningControlListener& tuning, const std::string& name,
                         float defaultValue)
{
    static std::mutex mutex;
    static std::map<std::pair<std::string, std::string>, float> values;
    const std::lock_guard<std::mutex> lock(mutex);
    const auto key = std::make_pair(scope, name);
    const auto found = values.find(key);
    if (found != values.end())
        return found->second;
    const float value = tuning.GetParameter(name, defaultValue);
    values.emplace(key, value);
    return value;
}
