#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The bytes of a minidump under construction: blocks are appended at 8-byte
// aligned offsets (their RVAs) and may be filled in later.
class MinidumpFile
{
public:
    // Appends size zero bytes; their RVA.
    uint32_t Reserve(size_t size);
    uint32_t Append(const void* data, size_t size);
    template <class T>
    uint32_t Append(const T& record)
    {
        return Append(&record, sizeof(record));
    }
    // Appends a length-prefixed UTF-16 string (the format's string record).
    uint32_t AppendString(const std::string& utf8);
    // Overwrites bytes at rva, which Reserve or Append returned.
    void Put(uint32_t rva, const void* data, size_t size);
    template <class T>
    void Put(uint32_t rva, const T& record)
    {
        Put(rva, &record, sizeof(record));
    }

    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};
