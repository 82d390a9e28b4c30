#include "RunningChildren.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

std::vector<RunningChild> RunningChildren()
{
    std::vector<RunningChild> children;
    std::error_code error;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator("/proc", error))
    {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // pid (comm) state ppid ...; comm may hold blanks, so read after its closing bracket.
        std::istringstream rest(line.substr(line.rfind(')') + 1));
        char state = 0;
        pid_t parent = 0;
        if (!(rest >> state >> parent) || parent != getpid() || state == 'Z' || state == 'X')
            continue;
        std::error_code linkError;
        children.push_back({static_cast<pid_t>(std::stoi(name)),
                            std::filesystem::read_symlink(entry.path() / "exe", linkError).string()});
    }
    return children;
}
