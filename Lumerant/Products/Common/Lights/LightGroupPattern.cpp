#include "Common/Lights/LightGroupPattern.h"

#include <util.h>

LightGroupPattern::LightGroupPattern(const std::string& prefix)
    : m_Expression(MakeTextRegex(prefix + "(\\w+)_\\d+"))
{
}

bool LightGroupPattern::Match(const std::string& name, std::string& group) const
{
    std::smatch match;
    if (!std::regex_match(name, match, m_Expression))
        return false;
    group = match[1].str();
    return true;
}
