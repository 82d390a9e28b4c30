#include "ScopeTracer.h"

#include "EngineLog.h"

#include <util.h>

#include <atomic>

namespace
{
std::atomic<int> s_OpenScopes{0};

std::string Indent(int depth)
{
    return std::string(static_cast<size_t>(depth > 0 ? depth : 0) * 4, ' ');
}
}

ScopeTracer::ScopeTracer(std::string name)
    : m_Name(std::move(name))
{
    const int open = s_OpenScopes.fetch_add(1);
    m_Depth = open + 1;
    LogEngineMessage(FormatString("%sEntering %s", Indent(open).c_str(), m_Name.c_str()));
}

ScopeTracer::~ScopeTracer()
{
    int open = s_OpenScopes.load();
    while (open > 0 && !s_OpenScopes.compare_exchange_weak(open, open - 1))
    {
    }
    const int remaining = open > 0 ? open - 1 : 0;
    LogEngineMessage(FormatString("%sLeaving %s", Indent(remaining).c_str(), m_Name.c_str()));
}

void ScopeTracer::Log(const std::string& text)
{
    LogEngineMessage(FormatString("%s%s", Indent(m_Depth).c_str(), text.c_str()));
}
