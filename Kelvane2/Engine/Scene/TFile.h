#pragma once

#include <cstdint>
#include <memory>
#include <string>

// One whole file as a read-only block of bytes. A loose disk file is mapped,
// anything else in the resource groups (an archive member) is read into the
// heap. Success is a non-null data, whatever size says.
//
// Names resolve only through the resource groups: an absolute name is mapped
// only when it lies inside a "FileSystem" resource location, and a name that
// climbs out of its location ("..") is not looked up at all.
class TFile
{
public:
    TFile(const std::string& name, bool reportErrors);
    ~TFile();

    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;

    // The disk path of a name, or empty when it is no loose disk file that
    // the resource locations cover.
    static std::string FindOnDisk(const std::string& name);

    const uint8_t* data = nullptr;
    uint64_t size = 0;

private:
    enum class StorageKind : int32_t
    {
        OwnedBuffer,
        MappedView,
    };

    void MapFromDisk(const std::string& path);
    void ReadFromResources(const std::string& name);

    StorageKind m_StorageKind = StorageKind::OwnedBuffer;
    int m_FileHandle = -1;
    std::unique_ptr<uint8_t[]> m_Buffer;
};
