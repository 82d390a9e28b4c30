#pragma once

#include <string>

// The folder part of a program's path with its trailing separator kept
// ("/opt/Lumerant/Lumerant" gives "/opt/Lumerant/"); both / and \ count.
// Empty when the path has no separator.
std::string ProgramFolder(const std::string& programPath);
