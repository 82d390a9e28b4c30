#include "CrackUrl.h"

#include "CurlLibrary.h"

#include <memory>

namespace
{
struct UrlDeleter
{
    void operator()(CURLU* url) const { Curl()->UrlCleanup(url); }
};

// One part, or nothing when the URL has none.
bool GetPart(CURLU* url, CURLUPart which, std::string& out)
{
    char* text = nullptr;
    const CurlLibrary& curl = *Curl();
    if (curl.UrlGet(url, which, &text, 0) != CURLUE_OK)
        return false;
    out = text;
    curl.Free(text);
    return true;
}
}

bool CrackUrl(const std::string& url, UrlParts& parts)
{
    const CurlLibrary* curl = Curl();
    if (!curl)
        return false;
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl->Url());
    std::string scheme;
    if (!parsed || curl->UrlSet(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        !GetPart(parsed.get(), CURLUPART_SCHEME, scheme) || (scheme != "http" && scheme != "https") ||
        !GetPart(parsed.get(), CURLUPART_HOST, parts.host) || parts.host.empty() ||
        !GetPart(parsed.get(), CURLUPART_PATH, parts.path))
        return false;
    std::string query;
    if (GetPart(parsed.get(), CURLUPART_QUERY, query))
        parts.path += "?" + query;
    parts.secure = scheme == "https";
    return true;
}
