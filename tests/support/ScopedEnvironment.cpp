#include "ScopedEnvironment.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace
{
// The C library reads "TZ" once; local times follow a change only after tzset.
void Changed(const std::string& name)
{
    if (name == "TZ")
        tzset();
}
}

ScopedEnvironment::~ScopedEnvironment()
{
    for (auto saved = m_Saved.rbegin(); saved != m_Saved.rend(); ++saved)
    {
        if (saved->second)
            setenv(saved->first.c_str(), saved->second->c_str(), 1);
        else
            unsetenv(saved->first.c_str());
        Changed(saved->first);
    }
}

void ScopedEnvironment::Set(const std::string& name, const std::string& value)
{
    Save(name);
    setenv(name.c_str(), value.c_str(), 1);
    Changed(name);
}

void ScopedEnvironment::Unset(const std::string& name)
{
    Save(name);
    unsetenv(name.c_str());
    Changed(name);
}

void ScopedEnvironment::Save(const std::string& name)
{
    const bool known = std::any_of(m_Saved.begin(), m_Saved.end(), [&name](const auto& saved) { return saved.first == name; });
    if (known)
        return;
    const char* value = std::getenv(name.c_str());
    m_Saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
}
