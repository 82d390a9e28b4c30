// Writes an objects database: runs the SQL text files given, in order, into
// a new SQLite file. Usage: ObjectsDbWriter <database> <sql file>...
// With --slices it cuts a database instead, into one file per step of its
// length (the first step bytes, twice as many, ...) for the tests of
// damaged files: ObjectsDbWriter --slices <database> <folder> <step>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace
{
bool ReadText(const std::string& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

// Runs every file into the database at path; false, with the reason on
// stderr, at the first failure.
bool WriteDatabase(const std::string& path, int fileCount, char** files)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    {
        std::cerr << "ObjectsDbWriter: cannot create " << path << ": " << sqlite3_errmsg(db) << "\n";
        sqlite3_close(db);
        return false;
    }
    bool written = true;
    for (int i = 0; i < fileCount && written; ++i)
    {
        std::string text;
        if (!ReadText(files[i], text))
        {
            std::cerr << "ObjectsDbWriter: cannot read " << files[i] << "\n";
            written = false;
            break;
        }
        char* message = nullptr;
        if (sqlite3_exec(db, text.c_str(), nullptr, nullptr, &message) != SQLITE_OK)
        {
            std::cerr << "ObjectsDbWriter: " << files[i] << ": " << (message ? message : "error") << "\n";
            written = false;
        }
        sqlite3_free(message);
    }
    sqlite3_close(db);
    return written;
}

// Writes the first step, 2 * step ... bytes of the database, each as its own file.
bool WriteSlices(const std::string& path, const std::string& folder, size_t step)
{
    std::string bytes;
    if (step == 0 || !ReadText(path, bytes))
    {
        std::cerr << "ObjectsDbWriter: cannot read " << path << "\n";
        return false;
    }
    std::filesystem::create_directories(folder);
    for (size_t size = step; size < bytes.size(); size += step)
    {
        std::ofstream slice(folder + "/objects_" + std::to_string(size) + ".db", std::ios::binary | std::ios::trunc);
        slice.write(bytes.data(), static_cast<std::streamsize>(size));
        if (!slice)
            return false;
    }
    return true;
}
}

int main(int argc, char** argv)
{
    if (argc == 5 && std::string(argv[1]) == "--slices")
        return WriteSlices(argv[2], argv[3], std::strtoul(argv[4], nullptr, 10)) ? 0 : 1;
    if (argc < 3)
    {
        std::cerr << "usage: ObjectsDbWriter <database> <sql file>...\n";
        return 2;
    }
    const std::string path = argv[1];
    std::error_code error;
    std::filesystem::remove(path, error);
    if (!WriteDatabase(path, argc - 2, argv + 2))
    {
        std::filesystem::remove(path, error);
        return 1;
    }
    return 0;
}
