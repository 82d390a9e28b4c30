#include "HostedProduct.h"

#include "ContentFixtures.h"
#include "DownloadInfoText.h"

#include <gtest/gtest.h>

using namespace ContentFixtures;

namespace
{
const std::string kHostedProductId = "LumerantWin.tarnwick";
}

TEST(HostedProduct, AcceptsVersionsByPrefix)
{
    ContentTestApp app("versions");
    const HostedProduct twoReleases(kHostedProductId, {"1.0.", "1.1."}, nullptr);
    const HostedProduct any(kHostedProductId, {}, nullptr);
    const struct
    {
        const char* version;
        bool supported;
    } cases[] = {{"1.1.7", true}, {"1.0.12", true}, {"1.2.0", false}, {"1.0", false}, {"11.0.1", false}, {"", false}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.supported, twoReleases.IsSupportedVersion(c.version)) << c.version;
        EXPECT_TRUE(any.IsSupportedVersion(c.version)) << c.version;
    }
}

TEST(HostedProduct, OffersAnUpdateForAnotherSupportedServerVersion)
{
    ContentTestApp app("updates");
    HostedProduct product(kHostedProductId, {"1.0.", "1.1."}, nullptr);
    product.m_InstalledVersion = "1.0.3";
    const struct
    {
        const char* server;
        bool update;
    } cases[] = {{"1.1.0", true}, {"1.0.3", false}, {"2.0.0", false}, {"", false}};
    for (const auto& c : cases)
    {
        product.m_ServerVersion = c.server;
        EXPECT_EQ(c.update, product.IsUpdateAvailable()) << c.server;
    }
    product.m_InstalledVersion.clear();
    product.m_ServerVersion = "1.1.0";
    EXPECT_TRUE(product.IsUpdateAvailable());
    EXPECT_FALSE(product.IsInstalled());
}

TEST(HostedProduct, ReadsTheInstalledContentAtConstruction)
{
    const QByteArray arrayRoot = "<plist version=\"1.0\"><array><string>1.0.2</string></array></plist>";
    const QByteArray noVersion = "<plist version=\"1.0\"><dict><key>Other</key><string>1.0.2</string></dict></plist>";
    struct Case
    {
        const char* name;
        bool folder;
        std::string infoName;
        QByteArray info;
        std::string version;
    };
    const Case cases[] = {
        {"folder", true, "ContentInfo.plist", Info("1.0.2"), "1.0.2"},
        {"archive", false, "ContentInfo.plist", Info("1.0.2"), "1.0.2"},
        {"archive, other case", false, "contentinfo.PLIST", Info("1.0.2"), "1.0.2"},
        {"folder, array root", true, "ContentInfo.plist", arrayRoot, ""},
        {"archive, no version", false, "ContentInfo.plist", noVersion, ""},
        {"archive, no version file", false, "Other.plist", Info("1.0.2"), ""},
        {"archive, version file in a folder", false, "Scenes/ContentInfo.plist", Info("1.0.2"), ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ContentTestApp app("installed");
        const std::filesystem::path content = app.ContentFolder() / kHostedProductId;
        std::int64_t size = 0;
        if (c.folder)
        {
            WriteFile(content / c.infoName, c.info);
            WriteFile(content / "Scenes/Main.SSS", QByteArray(1000, 's'));
            size = c.info.size() + 1000;
        }
        else
        {
            const QByteArray zip = Zip({{c.infoName, c.info}});
            WriteFile(content, zip);
            size = zip.size();
        }

        const HostedProduct product(kHostedProductId, {"1.0."}, nullptr);

        EXPECT_EQ(c.version, product.m_InstalledVersion);
        EXPECT_EQ(!c.version.empty(), product.IsInstalled());
        EXPECT_EQ(size, product.m_InstalledSize);
        EXPECT_EQ(content, product.GetContentPath());
        EXPECT_EQ(app.ContentFolder() / (kHostedProductId + ".download"), product.GetDownloadPath());
    }
}

TEST(HostedProduct, FormatsTheRemainingTime)
{
    const struct
    {
        std::uint64_t seconds;
        const char* text;
    } cases[] = {
        {61, "1 minute 1 second"}, {60, "1 minute 0 seconds"},    {3600, "60 minutes 0 seconds"},
        {3601, "1 hour 0 minutes"}, {7325, "2 hours 2 minutes"}, {3660 + 3600, "2 hours 1 minute"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QString(c.text), FormatRemainingTime(c.seconds)) << c.seconds;
}

TEST(HostedProduct, FormatsTheProgressLine)
{
    const std::int64_t second = 10000000;
    const struct
    {
        std::int64_t received;
        std::int64_t total;
        std::int64_t elapsed;
        const char* text;
    } cases[] = {
        {12345678, 98765432, 20 * second, "12 MB of 98 MB - 2 minutes 20 seconds"},
        {12345678, 98765432, 5 * second - 1, "12 MB of 98 MB - Calculating..."},
        // 59 s left.
        {50000000, 109000000, 50 * second, "50 MB of 109 MB - less than a minute"},
        {50000000, 110000000, 50 * second, "50 MB of 110 MB - 1 minute 0 seconds"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QString(c.text), FormatDownloadInfo(c.received, c.total, c.elapsed)) << c.text;
}
