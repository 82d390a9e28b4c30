#include "DownloadServerSettings.h"

#include "Lumerant/TestSupport/CatalogueTestApp.h"

#include <gtest/gtest.h>

#include <QNetworkRequest>
#include <QUrl>

TEST(DownloadServerSettingsTest, AddressesAreHttpsOnTheConfiguredHostAndPort)
{
    CatalogueTestApp app("download-server");
    const struct
    {
        const char* host;
        int port;
        bool configured;
        const char* url;
    } cases[] = {
        {"", 0, false, ""},
        {"content.example", 0, true, "https://content.example/hostedcontent/popularity.json"},
        {" 127.0.0.1 ", 8443, true, "https://127.0.0.1:8443/hostedcontent/popularity.json"},
        {"content.example", 70000, true, "https://content.example/hostedcontent/popularity.json"},
        {"content.example", -1, true, "https://content.example/hostedcontent/popularity.json"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(std::string(test.host) + ":" + std::to_string(test.port));
        Settings::Instance()->SetStringValue("DownloadServerHost", test.host);
        Settings::Instance()->SetIntValue("DownloadServerPort", test.port);
        const DownloadServerSettings server;
        EXPECT_EQ(server.IsConfigured(), test.configured);
        if (test.configured)
        {
            EXPECT_EQ(server.MakeRequest("/hostedcontent/popularity.json").url().toString(), test.url);
        }
    }
}
