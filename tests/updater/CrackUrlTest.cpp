#include "CrackUrl.h"

#include <gtest/gtest.h>

TEST(CrackUrl, SplitsHttpAndHttpsUrlsAndRejectsTheRest)
{
    struct Case
    {
        std::string url;
        bool ok;
        std::string host;
        std::string path;
        bool secure;
    };
    const std::vector<Case> cases = {
        {"https://downloads.example.com/lumerant/Setup-1.7.0.run", true, "downloads.example.com",
         "/lumerant/Setup-1.7.0.run", true},
        {"https://127.0.0.1/files/Setup.sh?build=540&x=%20", true, "127.0.0.1", "/files/Setup.sh?build=540&x=%20", true},
        {"http://example.com:8080/a", true, "example.com", "/a", false},
        {"HTTPS://Example.com", true, "Example.com", "/", true},
        {"ftp://example.com/Setup.sh", false, "", "", false},
        {"file:///tmp/Setup.sh", false, "", "", false},
        {"Setup.sh", false, "", "", false},
        {"", false, "", "", false},
        {"https://", false, "", "", false},
    };
    for (const Case& entry : cases)
    {
        UrlParts parts;
        EXPECT_EQ(CrackUrl(entry.url, parts), entry.ok) << entry.url;
        if (!entry.ok)
            continue;
        EXPECT_EQ(parts.host, entry.host) << entry.url;
        EXPECT_EQ(parts.path, entry.path) << entry.url;
        EXPECT_EQ(parts.secure, entry.secure) << entry.url;
    }
}
