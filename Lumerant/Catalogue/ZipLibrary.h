#pragma once

#include <zip.h>

// The zip library is loaded when a content archive is first opened, not when
// the program starts: it brings a cryptography library of its own, and most
// starts open no archive. The entry points ContentArchive calls, bound once.
struct ZipLibrary
{
    decltype(&zip_open) Open;
    decltype(&zip_discard) Discard;
    decltype(&zip_get_num_entries) GetNumEntries;
    decltype(&zip_get_name) GetName;
    decltype(&zip_stat_init) StatInit;
    decltype(&zip_stat_index) StatIndex;
    decltype(&zip_fopen_index) FopenIndex;
    decltype(&zip_fread) Fread;
    decltype(&zip_fclose) Fclose;
};

// The library, loaded and bound on the first call (see RuntimeLibrary::Load);
// null when it is missing or lacks an entry point.
const ZipLibrary* Zip();
