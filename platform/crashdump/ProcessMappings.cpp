#include "ProcessMappings.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <sstream>

ProcessMappings ProcessMappings::Read(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/maps");
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str());
}

ProcessMappings ProcessMappings::Parse(const std::string& text)
{
    ProcessMappings result;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
    {
        Mapping mapping;
        char permissions[5] = {};
        int pathStart = 0;
        if (sscanf(line.c_str(), "%" SCNx64 "-%" SCNx64 " %4s %" SCNx64 " %*x:%*x %" SCNu64 " %n", &mapping.start,
                   &mapping.end, permissions, &mapping.offset, &mapping.inode, &pathStart) < 5 ||
            mapping.end <= mapping.start)
            continue;
        mapping.executable = permissions[2] == 'x';
        if (pathStart > 0 && static_cast<size_t>(pathStart) < line.size())
            mapping.path = line.substr(pathStart);
        result.m_mappings.push_back(mapping);
    }
    return result;
}

const ProcessMappings::Mapping* ProcessMappings::Find(uint64_t address) const
{
    for (const Mapping& mapping : m_mappings)
    {
        if (address >= mapping.start && address < mapping.end)
            return &mapping;
    }
    return nullptr;
}

std::vector<ProcessMappings::Module> ProcessMappings::Modules() const
{
    std::vector<Module> modules;
    for (size_t i = 0; i < m_mappings.size();)
    {
        const Mapping& first = m_mappings[i];
        size_t next = i + 1;
        if (first.inode == 0 || first.offset != 0 || first.path.empty() || first.path[0] != '/')
        {
            i = next;
            continue;
        }
        bool executable = first.executable;
        uint64_t end = first.end;
        while (next < m_mappings.size() && m_mappings[next].inode == first.inode && m_mappings[next].path == first.path)
        {
            executable = executable || m_mappings[next].executable;
            end = m_mappings[next].end;
            ++next;
        }
        if (executable)
            modules.push_back({first.start, end - first.start, first.path});
        i = next;
    }
    return modules;
}
