#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A folder of one fuzz process for the files a target reads by name: made in
// the temporary folder, removed with its files when the process ends.
class FuzzFolder
{
public:
    explicit FuzzFolder(const std::string& tag);
    ~FuzzFolder();
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    const std::string& GetPath() const { return m_Path; }
    std::string PathOf(const std::string& name) const { return m_Path + "/" + name; }
    // Replaces the file's contents.
    void Write(const std::string& name, const uint8_t* data, size_t size) const;
    void Write(const std::string& name, const std::string& text) const;
    // Makes the folder a resource location of the engine's group: the group's
    // index takes in the files it holds now (later writes only change them).
    void AddAsResourceLocation(const std::string& group = "General") const;

    // For targets that read a text resource by name: a folder holding the
    // (empty) file among the resources of an engine root without render
    // system. Root and folder are made on the first call and live as long as
    // the process.
    static const FuzzFolder& WithResourceFile(const std::string& fileName);

private:
    std::string m_Path;
};
