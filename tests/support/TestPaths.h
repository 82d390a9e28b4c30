#pragma once

#include <string>

namespace TestPaths
{
// The repository's top folder.
std::string SourceDir();
// The folder the programs and run-time libraries are built into.
std::string BinDir();
// A fresh, empty folder under the system's temporary folder, removed at exit.
std::string MakeTempDir(const std::string& tag);
// Links the project's shared libraries that the test programs link (not the
// audio library) from the program folder into folder, so that a copy of a
// test program there finds them.
void LinkTestLibraries(const std::string& folder);
// Writes text to path as it is (a test fixture).
void WriteTextFile(const std::string& path, const std::string& text);
// The file's whole content as it is; empty when it cannot be read.
std::string ReadTextFile(const std::string& path);
}
