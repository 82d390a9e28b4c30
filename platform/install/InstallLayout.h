#pragma once

#include <filesystem>
#include <string>

// Where the parts of Lumerant lie. A build keeps the programs, their
// libraries and the content in one folder (build/bin); an installation
// follows the GNU folders below its prefix: the program in bin, the
// companion programs in libexec/lumerant, the libraries in lib/lumerant and
// the read-only content (catalogue, pictures, resources, scene kits) in
// share/lumerant. The running program's own folder tells which: a part
// beside it is taken, else the part where the installation puts it.
namespace InstallLayout
{
enum class Place
{
    Program,
    Companions,
    Libraries,
    Content,
};

// The running program's folder, from the kernel's link to its file; empty
// when that cannot be read.
std::filesystem::path RunningProgramFolder();

// The prefix of the installation whose program or companion folder the
// given folder is, with its content folder below it; empty when it is
// neither (a build folder).
std::filesystem::path PrefixOf(const std::filesystem::path& programFolder);

// The place's folder below an installation's prefix.
std::filesystem::path FolderOf(Place place, const std::filesystem::path& prefix);

// The file of that name: beside the program in programFolder when it is
// there, else in the place's folder of the program's installation when it is
// there; the path beside the program when neither holds it.
std::filesystem::path Locate(Place place, const std::string& name, const std::filesystem::path& programFolder);
// The same for the running program.
std::filesystem::path Locate(Place place, const std::string& name);

// The running program's installation content folder; empty when it does not
// run from an installation.
std::filesystem::path InstalledContent();

// The folder for a program's logs: the preferred folder (its working folder)
// when this user may write it and it lies outside the running program's
// installation, which is never written to; else the state folder
// (UserFolders::State).
std::filesystem::path LogFolder(const std::filesystem::path& preferred);

// The identifier of the desktop entry, icon and metadata of the program.
const char* ApplicationId();
}
