#include "ProgramFolder.h"

std::string ProgramFolder(const std::string& programPath)
{
    const std::string::size_type separator = programPath.find_last_of("/\\");
    return separator == std::string::npos ? std::string() : programPath.substr(0, separator + 1);
}
