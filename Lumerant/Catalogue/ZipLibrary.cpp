#include "ZipLibrary.h"

#include <RuntimeLibrary.h>

namespace
{
bool BindAll(void* library, ZipLibrary& zip)
{
    using RuntimeLibrary::Bind;
    return Bind(library, "zip_open", zip.Open) && Bind(library, "zip_discard", zip.Discard) &&
           Bind(library, "zip_get_num_entries", zip.GetNumEntries) && Bind(library, "zip_get_name", zip.GetName) &&
           Bind(library, "zip_stat_init", zip.StatInit) && Bind(library, "zip_stat_index", zip.StatIndex) &&
           Bind(library, "zip_fopen_index", zip.FopenIndex) && Bind(library, "zip_fread", zip.Fread) &&
           Bind(library, "zip_fclose", zip.Fclose);
}
}

const ZipLibrary* Zip()
{
    return RuntimeLibrary::Load<ZipLibrary>("libzip.so.4", BindAll);
}
