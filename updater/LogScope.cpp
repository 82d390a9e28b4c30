#include "LogScope.h"

#include "Log.h"

LogScope::LogScope(Log& log, const std::string& name) : m_log(&log)
{
    m_log->Enter(name);
}

LogScope::~LogScope()
{
    m_log->Leave();
}
