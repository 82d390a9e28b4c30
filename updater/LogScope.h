#pragma once

#include <string>

class Log;

// Writes "Entering <name>" and indents the lines written until it ends.
class LogScope
{
public:
    LogScope(Log& log, const std::string& name);
    ~LogScope();
    LogScope(const LogScope&) = delete;
    LogScope& operator=(const LogScope&) = delete;

private:
    Log* m_log;
};
