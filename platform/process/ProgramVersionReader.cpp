#include "ProgramVersionReader.h"
#include "ProgramVersionNote.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

#include <elf.h>

namespace
{
// Note sections are small; anything larger is not one of ours.
const std::uint64_t kMaxNoteSectionSize = 1 << 20;

std::uint32_t ReadWord(const unsigned char* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

std::uint64_t Align4(std::uint64_t size)
{
    return (size + 3) & ~std::uint64_t(3);
}

bool ReadAt(std::ifstream& file, std::uint64_t offset, void* data, std::uint64_t size)
{
    file.clear();
    file.seekg(static_cast<std::streamoff>(offset));
    file.read(static_cast<char*>(data), static_cast<std::streamsize>(size));
    return static_cast<std::uint64_t>(file.gcount()) == size;
}

// Walks the notes of one note section; true when ours was found.
bool FindStamp(const std::vector<unsigned char>& notes, ProgramVersion& version)
{
    const std::string owner(LUMERANT_VERSION_NOTE_OWNER);
    std::uint64_t at = 0;
    while (at + 12 <= notes.size())
    {
        const std::uint32_t nameSize = ReadWord(&notes[at]);
        const std::uint32_t descSize = ReadWord(&notes[at + 4]);
        const std::uint32_t type = ReadWord(&notes[at + 8]);
        const std::uint64_t name = at + 12;
        const std::uint64_t desc = name + Align4(nameSize);
        const std::uint64_t next = desc + Align4(descSize);
        if (next > notes.size())
            return false;
        if (type == LUMERANT_VERSION_NOTE_TYPE && descSize == 8 && nameSize == owner.size() + 1 &&
            std::memcmp(&notes[name], owner.c_str(), nameSize) == 0)
        {
            const std::uint32_t high = ReadWord(&notes[desc]);
            const std::uint32_t low = ReadWord(&notes[desc + 4]);
            version.major = static_cast<std::uint16_t>(high >> 16);
            version.minor = static_cast<std::uint16_t>(high);
            version.patch = static_cast<std::uint16_t>(low >> 16);
            version.build = static_cast<std::uint16_t>(low);
            return true;
        }
        at = next;
    }
    return false;
}
}

bool ProgramVersionReader::Read(const std::string& path, ProgramVersion& version, int& error)
{
    error = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        error = errno != 0 ? errno : EIO;
        return false;
    }

    Elf64_Ehdr header;
    if (!ReadAt(file, 0, &header, sizeof(header)) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB ||
        header.e_shentsize != sizeof(Elf64_Shdr))
    {
        error = ENOEXEC;
        return false;
    }

    std::uint64_t count = header.e_shnum;
    if (count == 0 && header.e_shoff != 0)
    {
        // More sections than the header can count: the first section holds the number.
        Elf64_Shdr first;
        if (!ReadAt(file, header.e_shoff, &first, sizeof(first)))
        {
            error = EIO;
            return false;
        }
        count = first.sh_size;
    }

    for (std::uint64_t index = 0; index < count; ++index)
    {
        Elf64_Shdr section;
        if (!ReadAt(file, header.e_shoff + index * sizeof(Elf64_Shdr), &section, sizeof(section)))
        {
            error = EIO;
            return false;
        }
        if (section.sh_type != SHT_NOTE || section.sh_size > kMaxNoteSectionSize)
            continue;
        std::vector<unsigned char> notes(section.sh_size);
        if (!ReadAt(file, section.sh_offset, notes.data(), notes.size()))
        {
            error = EIO;
            return false;
        }
        if (FindStamp(notes, version))
            return true;
    }
    error = ENODATA;
    return false;
}
