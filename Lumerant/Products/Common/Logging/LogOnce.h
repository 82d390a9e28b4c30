#pragma once

#include <set>
#include <string>

// Writes each distinct message to the engine log the first time only, so that
// a fault met every frame is logged once. One per effect object; the thread
// that runs the effect calls it.
class LogOnce
{
public:
    void operator()(const std::string& message);

private:
    std::set<std::string> m_Logged;
};
