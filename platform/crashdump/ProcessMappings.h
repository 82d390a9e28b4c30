#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <sys/types.h>

// The memory mappings of a process as /proc/<pid>/maps lists them.
class ProcessMappings
{
public:
    struct Mapping
    {
        uint64_t start = 0;
        uint64_t end = 0;
        uint64_t offset = 0;
        bool executable = false;
        uint64_t inode = 0;
        std::string path; // a file's path, a name like "[stack]", or empty
    };

    // A loaded file: consecutive mappings of one file, starting at offset 0,
    // at least one of them executable.
    struct Module
    {
        uint64_t base = 0;
        uint64_t size = 0;
        std::string path;
    };

    // The mappings of the process; empty when they cannot be read.
    static ProcessMappings Read(pid_t pid);
    // Parses the text of a maps file.
    static ProcessMappings Parse(const std::string& text);

    const std::vector<Mapping>& Mappings() const { return m_mappings; }
    // The mapping that holds address, or null.
    const Mapping* Find(uint64_t address) const;
    std::vector<Module> Modules() const;

private:
    std::vector<Mapping> m_mappings;
};
