#include "CGotoCommand.h"

#include <util.h>

std::string CGotoCommand::ToString()
{
    return FormatString("Goto %u", static_cast<unsigned>(m_Target));
}
