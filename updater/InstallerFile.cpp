#include "InstallerFile.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include <boost/crc.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const char* const kFolderPrefix = "lumerant-update-";
const std::size_t kCrcBlockSize = 1 << 20;

std::string PlainFileName(const std::string& name)
{
    if (name.empty() || name == "." || name == ".." || name.find_first_of(std::string("/\0", 2)) != std::string::npos)
        return "installer";
    return name;
}
}

std::string InstallerFile::MakeTempFilePath(const std::string& name)
{
    std::error_code error;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (error)
        return std::string();
    std::string folder = (temp / (std::string(kFolderPrefix) + "XXXXXX")).string();
    if (!mkdtemp(folder.data()))
        return std::string();
    const std::string path = folder + "/" + PlainFileName(name);
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
    {
        rmdir(folder.c_str());
        return std::string();
    }
    close(fd);
    return path;
}

void InstallerFile::Remove(const std::string& path)
{
    std::error_code ignored;
    const std::filesystem::path file(path);
    std::filesystem::remove(file, ignored);
    const std::filesystem::path folder = file.parent_path();
    if (folder.filename().string().rfind(kFolderPrefix, 0) == 0)
        rmdir(folder.c_str());
}

std::optional<std::uint32_t> InstallerFile::ComputeFileCrc32(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    boost::crc_32_type crc;
    std::vector<char> block(kCrcBlockSize);
    while (file.read(block.data(), static_cast<std::streamsize>(block.size())) || file.gcount() > 0)
        crc.process_bytes(block.data(), static_cast<std::size_t>(file.gcount()));
    if (file.bad() || !file.eof())
        return std::nullopt;
    return crc.checksum();
}

bool InstallerFile::MakeExecutable(const std::string& path)
{
    return chmod(path.c_str(), S_IRWXU) == 0;
}
