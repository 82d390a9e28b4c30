#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

// A process whose parent is this process, not yet ended, and the program file it runs.
struct RunningChild
{
    pid_t pid = 0;
    std::string program;
};

// The children of this process that still run (read from /proc).
std::vector<RunningChild> RunningChildren();
