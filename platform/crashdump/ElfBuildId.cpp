#include "ElfBuildId.h"

#include <cstring>

#include <elf.h>
#include <fcntl.h>
#include <unistd.h>

namespace
{
// Notes larger than this are not looked into.
constexpr uint64_t kMaxNoteSegment = 64 * 1024;

bool ReadAt(int fd, uint64_t offset, void* buffer, size_t size)
{
    return pread(fd, buffer, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
}

size_t Align4(size_t value)
{
    return (value + 3) & ~static_cast<size_t>(3);
}

std::vector<uint8_t> FindBuildIdNote(const std::vector<uint8_t>& notes)
{
    size_t position = 0;
    while (position + sizeof(Elf64_Nhdr) <= notes.size())
    {
        Elf64_Nhdr header;
        memcpy(&header, notes.data() + position, sizeof(header));
        const size_t nameAt = position + sizeof(header);
        const size_t descAt = nameAt + Align4(header.n_namesz);
        const size_t nextAt = descAt + Align4(header.n_descsz);
        if (descAt > notes.size() || nextAt > notes.size() || nextAt <= position)
            break;
        if (header.n_type == NT_GNU_BUILD_ID && header.n_namesz == 4 &&
            memcmp(notes.data() + nameAt, "GNU", 4) == 0)
            return std::vector<uint8_t>(notes.begin() + descAt, notes.begin() + descAt + header.n_descsz);
        position = nextAt;
    }
    return {};
}
}

std::vector<uint8_t> ElfBuildId::Read(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::vector<uint8_t> id;
    Elf64_Ehdr header;
    if (ReadAt(fd, 0, &header, sizeof(header)) && memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 &&
        header.e_ident[EI_CLASS] == ELFCLASS64 && header.e_phentsize == sizeof(Elf64_Phdr))
    {
        for (unsigned i = 0; i < header.e_phnum && id.empty(); ++i)
        {
            Elf64_Phdr segment;
            if (!ReadAt(fd, header.e_phoff + i * sizeof(Elf64_Phdr), &segment, sizeof(segment)))
                break;
            if (segment.p_type != PT_NOTE || segment.p_filesz > kMaxNoteSegment)
                continue;
            std::vector<uint8_t> notes(segment.p_filesz);
            if (ReadAt(fd, segment.p_offset, notes.data(), notes.size()))
                id = FindBuildIdNote(notes);
        }
    }
    close(fd);
    return id;
}
