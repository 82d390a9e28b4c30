#include "MinidumpFile.h"

#include <cstring>
#include <stdexcept>

uint32_t MinidumpFile::Reserve(size_t size)
{
    const size_t rva = (m_bytes.size() + 7) & ~static_cast<size_t>(7);
    if (rva + size > UINT32_MAX)
        throw std::length_error("minidump larger than 4 GiB");
    m_bytes.resize(rva + size, 0);
    return static_cast<uint32_t>(rva);
}

uint32_t MinidumpFile::Append(const void* data, size_t size)
{
    const uint32_t rva = Reserve(size);
    Put(rva, data, size);
    return rva;
}

uint32_t MinidumpFile::AppendString(const std::string& utf8)
{
    std::u16string text;
    for (size_t i = 0; i < utf8.size();)
    {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        const size_t length = lead < 0x80 ? 1 : lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
        char32_t code = length == 1 ? lead : lead & (0x3f >> (length - 1));
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3f);
        if (lead >= 0x80 && length == 1)
            code = 0xfffd; // a stray continuation byte
        if (code >= 0x10000)
        {
            code -= 0x10000;
            text.push_back(static_cast<char16_t>(0xd800 + (code >> 10)));
            text.push_back(static_cast<char16_t>(0xdc00 + (code & 0x3ff)));
        }
        else
        {
            text.push_back(static_cast<char16_t>(code));
        }
        i += length;
    }
    const uint32_t byteLength = static_cast<uint32_t>(text.size() * sizeof(char16_t));
    const uint32_t rva = Reserve(sizeof(byteLength) + byteLength + sizeof(char16_t));
    Put(rva, &byteLength, sizeof(byteLength));
    Put(rva + sizeof(byteLength), text.data(), byteLength);
    return rva;
}

void MinidumpFile::Put(uint32_t rva, const void* data, size_t size)
{
    if (size == 0)
        return;
    if (static_cast<size_t>(rva) + size > m_bytes.size())
        throw std::out_of_range("minidump write outside its reserved bytes");
    memcpy(m_bytes.data() + rva, data, size);
}
