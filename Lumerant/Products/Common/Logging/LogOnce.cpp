#include "Common/Logging/LogOnce.h"

#include <EngineLog.h>

void LogOnce::operator()(const std::string& message)
{
    if (m_Logged.insert(message).second)
        LogEngineMessage(message);
}
