#include "CurlLibrary.h"

#include <RuntimeLibrary.h>

namespace
{
bool BindAll(void* library, CurlLibrary& curl)
{
    using RuntimeLibrary::Bind;
    const bool bound =
        Bind(library, "curl_global_init", curl.GlobalInit) && Bind(library, "curl_easy_init", curl.EasyInit) &&
        Bind(library, "curl_easy_cleanup", curl.EasyCleanup) && Bind(library, "curl_easy_reset", curl.EasyReset) &&
        Bind(library, "curl_easy_setopt", curl.EasySetopt) && Bind(library, "curl_easy_perform", curl.EasyPerform) &&
        Bind(library, "curl_easy_getinfo", curl.EasyGetinfo) &&
        Bind(library, "curl_slist_append", curl.SlistAppend) &&
        Bind(library, "curl_slist_free_all", curl.SlistFreeAll) && Bind(library, "curl_url", curl.Url) &&
        Bind(library, "curl_url_cleanup", curl.UrlCleanup) && Bind(library, "curl_url_set", curl.UrlSet) &&
        Bind(library, "curl_url_get", curl.UrlGet) && Bind(library, "curl_free", curl.Free);
    // Once per process, before any handle exists, as the library asks.
    return bound && curl.GlobalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}
}

const CurlLibrary* Curl()
{
    return RuntimeLibrary::Load<CurlLibrary>("libcurl.so.4", BindAll);
}
