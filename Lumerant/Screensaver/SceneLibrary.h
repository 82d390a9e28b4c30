#pragma once

#include <filesystem>
#include <map>
#include <string>

class ScenePlayer;

// The engine and every scene as a library of the program's own beside the
// program, loaded with the first scene start: the program starts without the
// engine's libraries (OGRE, protobuf, ODE, SQLite, LuaJIT) and runs none of
// their start-up code. The library's entry point is LumerantCreateScenePlayer
// (the wallpaper factory); it finds what it uses of the program (settings,
// products, analytics, the log, SDL, the display windows) in the program
// itself. A program that links the scenes itself (the tests) uses its own
// factory and loads nothing. Any thread.
class SceneLibrary
{
public:
    using Options = std::map<std::string, std::string>;
    // A new player of the host class (names are exact and case-sensitive)
    // for the content folder and the options, owned by the caller; null when
    // the program has no scene of that class.
    using Factory = ScenePlayer* (*)(const std::string& className, const std::filesystem::path& contentFolder,
                                     const Options& options);

    // The library's file name in the program's folder.
    static const char* const kFileName;

    // The factory of the library in the program's folder, loaded on the first
    // call. Null when the library cannot be loaded, logged with the file and
    // the loader's reason; the next call tries again.
    static Factory Load();
    // The same with the library at path. The first library loaded serves the
    // rest of the process.
    static Factory Load(const std::string& path);
};
