#pragma once

#include <string>

// Logs "Entering" and "Leaving" lines around a scope, indented four spaces
// per open scope (counted over all threads).
class ScopeTracer
{
public:
    explicit ScopeTracer(std::string name);
    ~ScopeTracer();

    ScopeTracer(const ScopeTracer&) = delete;
    ScopeTracer& operator=(const ScopeTracer&) = delete;

    // Logs text indented one level deeper than the scope's own lines.
    void Log(const std::string& text);

private:
    std::string m_Name;
    int m_Depth;
};
