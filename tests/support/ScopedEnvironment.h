#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// Sets or removes environment variables for as long as it lives and then puts
// back what each held before, so that a test's variables never reach the next
// test of the same process. A change of "TZ" reaches local times at once.
// Not copyable; one thread.
class ScopedEnvironment
{
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment();

    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void Set(const std::string& name, const std::string& value);
    void Unset(const std::string& name);

private:
    void Save(const std::string& name);

    // In the order they were first changed; restored in reverse.
    std::vector<std::pair<std::string, std::optional<std::string>>> m_Saved;
};
