#pragma once

#include <boost/crc.hpp>

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

// Writes a zip archive of stored (uncompressed) entries, for test fixtures.
class ZipWriter
{
public:
    void Add(const std::string& name, const std::string& contents) { m_Entries.emplace_back(name, contents); }

    void Write(const std::string& path) const
    {
        std::string out;
        std::string directory;
        for (const auto& [name, contents] : m_Entries)
        {
            boost::crc_32_type crc;
            crc.process_bytes(contents.data(), contents.size());
            const uint32_t offset = static_cast<uint32_t>(out.size());
            U32(out, 0x04034b50);
            Common(out, crc.checksum(), name, contents);
            out += name;
            out += contents;

            U32(directory, 0x02014b50);
            U16(directory, 20);
            Common(directory, crc.checksum(), name, contents);
            U16(directory, 0); // comment
            U16(directory, 0); // disk
            U16(directory, 0); // internal attributes
            U32(directory, 0); // external attributes
            U32(directory, offset);
            directory += name;
        }
        const uint32_t directoryOffset = static_cast<uint32_t>(out.size());
        out += directory;
        U32(out, 0x06054b50);
        U16(out, 0);
        U16(out, 0);
        U16(out, static_cast<uint16_t>(m_Entries.size()));
        U16(out, static_cast<uint16_t>(m_Entries.size()));
        U32(out, static_cast<uint32_t>(directory.size()));
        U32(out, directoryOffset);
        U16(out, 0);
        std::ofstream(path, std::ios::binary) << out;
    }

private:
    static void U16(std::string& out, uint16_t value)
    {
        out += static_cast<char>(value & 0xFF);
        out += static_cast<char>(value >> 8);
    }

    static void U32(std::string& out, uint32_t value)
    {
        U16(out, static_cast<uint16_t>(value));
        U16(out, static_cast<uint16_t>(value >> 16));
    }

    // Version needed, flags, method, time, date, CRC, sizes, name and extra lengths.
    static void Common(std::string& out, uint32_t crc, const std::string& name, const std::string& contents)
    {
        U16(out, 20);
        U16(out, 0);
        U16(out, 0);
        U16(out, 0);
        U16(out, 0x21);
        U32(out, crc);
        U32(out, static_cast<uint32_t>(contents.size()));
        U32(out, static_cast<uint32_t>(contents.size()));
        U16(out, static_cast<uint16_t>(name.size()));
        U16(out, 0);
    }

    std::vector<std::pair<std::string, std::string>> m_Entries;
};
