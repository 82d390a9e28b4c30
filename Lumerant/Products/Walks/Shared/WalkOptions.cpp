#include "Walks/Shared/WalkOptions.h"

bool Walks::OptionOn(const std::map<std::string, std::string>& options, const std::string& name)
{
    const auto found = options.find(name);
    return found == options.end() || found->second != "False";
}
