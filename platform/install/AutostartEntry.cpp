#include "AutostartEntry.h"

#include "InstallLayout.h"
#include "UserFolders.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace AutostartEntry
{
namespace
{
// One argument of an entry's "Exec" key: quoted, with the characters the
// desktop entry rules reserve inside quotes escaped, "%" doubled (no field
// code), and every backslash doubled again for the key's string escapes.
// Empty for text with control characters, which an entry cannot carry.
std::string QuotedArgument(const std::string& text)
{
    std::string quoted = "\"";
    for (const char c : text)
    {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return std::string();
        // Quoting escapes these with a backslash; the string escapes then
        // double every backslash, the character's own included.
        if (c == '\\')
            quoted += "\\\\\\";
        else if (c == '"' || c == '`' || c == '$')
            quoted += "\\\\";
        if (c == '%')
            quoted += '%';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
}

std::filesystem::path File()
{
    return UserFolders::Config() / "autostart" / (std::string(InstallLayout::ApplicationId()) + ".Updater.desktop");
}

std::string Contents(const std::filesystem::path& updater)
{
    if (!updater.is_absolute())
        return std::string();
    const std::string exec = QuotedArgument(updater.string());
    if (exec.empty())
        return std::string();
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Lumerant Updater\n"
           "Comment=Starts Lumerant at login and keeps it up to date\n"
           "Exec=" + exec + "\n"
           "Icon=" + InstallLayout::ApplicationId() + "\n"
           "Terminal=false\n"
           "NoDisplay=true\n"
           "X-GNOME-Autostart-enabled=true\n";
}

bool Write(const std::filesystem::path& updater)
{
    const std::string contents = Contents(updater);
    if (contents.empty())
        return false;
    const std::filesystem::path file = File();
    if (ReadFile(file) == contents)
        return true;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // Written beside and renamed over: the session reads a whole entry or the old one.
    const std::filesystem::path written = file.string() + ".new";
    {
        std::ofstream out(written, std::ios::binary | std::ios::trunc);
        out << contents;
        if (!out.flush())
        {
            std::filesystem::remove(written, error);
            return false;
        }
    }
    std::filesystem::rename(written, file, error);
    if (!error)
        return true;
    std::error_code ignored;
    std::filesystem::remove(written, ignored);
    return false;
}

bool Remove()
{
    std::error_code error;
    std::filesystem::remove(File(), error);
    return !error;
}
}
