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

// The temporary folder as an absolute path without a trailing separator.
std::filesystem::path TempFolder(std::error_code& error)
{
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (error)
        return {};
    return std::filesystem::absolute(temp / "x", error).lexically_normal().parent_path();
}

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
    const std::filesystem::path temp = TempFolder(error);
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

bool InstallerFile::IsDownload(const std::string& path)
{
    const std::filesystem::path file(path);
    const std::string name = file.filename().string();
    if (!file.is_absolute() || file.lexically_normal() != file || name.empty() || name == "." || name == "..")
        return false;
    const std::filesystem::path folder = file.parent_path();
    std::error_code error;
    const std::filesystem::path temp = TempFolder(error);
    if (error || folder.parent_path() != temp ||
        folder.filename().string().rfind(kFolderPrefix, 0) != 0)
        return false;
    struct stat info;
    return lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid();
}

void InstallerFile::Remove(const std::string& path)
{
    if (!IsDownload(path))
        return;
    const std::filesystem::path file(path);
    unlink(file.c_str());
    rmdir(file.parent_path().c_str());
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
