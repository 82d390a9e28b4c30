#pragma once

#include <curl/curl.h>

// The HTTP library is loaded when the first request is made, not when a
// program starts: it brings some thirty libraries of its own (TLS, Kerberos,
// LDAP), and most runs of the crash handler make no request at all. The
// entry points the HTTP clients call, bound once.
struct CurlLibrary
{
    decltype(&curl_global_init) GlobalInit;
    decltype(&curl_easy_init) EasyInit;
    decltype(&curl_easy_cleanup) EasyCleanup;
    decltype(&curl_easy_reset) EasyReset;
    decltype(&curl_easy_setopt) EasySetopt;
    decltype(&curl_easy_perform) EasyPerform;
    decltype(&curl_easy_getinfo) EasyGetinfo;
    decltype(&curl_slist_append) SlistAppend;
    decltype(&curl_slist_free_all) SlistFreeAll;
    decltype(&curl_url) Url;
    decltype(&curl_url_cleanup) UrlCleanup;
    decltype(&curl_url_set) UrlSet;
    decltype(&curl_url_get) UrlGet;
    decltype(&curl_free) Free;
};

// The library, loaded, bound and globally initialised on the first call (see
// RuntimeLibrary::Load); null when it is missing or lacks an entry point.
const CurlLibrary* Curl();
