#pragma once

#include "AnalyticsSession.h"
#include "Lumerant/TestSupport/CatalogueTestApp.h"
#include "Lumerant/TestSupport/HostedContent.h"
#include "Store.h"
#include "ZtAnalytics.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Writers of hosted content (version files, content archives) for the tests.
namespace ContentFixtures
{
using HostedContent::Info;

using Entries = std::vector<std::pair<std::string, QByteArray>>;

// A zip archive of the entries, in memory.
inline QByteArray Zip(const Entries& entries)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("cannot make a zip archive");
    for (const auto& [name, data] : entries)
    {
        zip_source_t* source = zip_source_buffer(archive, data.constData(), static_cast<zip_uint64_t>(data.size()), 0);
        if (zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0)
            throw std::runtime_error("cannot add " + name);
    }
    if (zip_close(archive) != 0)
        throw std::runtime_error("cannot write a zip archive");
    QByteArray bytes;
    zip_stat_t stat;
    if (zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0)
    {
        bytes.resize(static_cast<qsizetype>(stat.size));
        zip_source_read(buffer, bytes.data(), stat.size);
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    return bytes;
}

// A content archive holding its version file and one scene file.
inline QByteArray ContentZip(const std::string& version, const std::string& infoName = "ContentInfo.plist")
{
    return Zip({{infoName, Info(version)}, {"Scenes/Main.SSS", QByteArray(3000, 's')}});
}

inline void WriteFile(const std::filesystem::path& path, const QByteArray& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.constData(), bytes.size());
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

inline QByteArray ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(file), {}));
}
}

// A catalogue test application (with a fresh user data folder, the content
// folder's home) which lets the content store and the analytics client go
// with it.
class ContentTestApp : public CatalogueTestApp
{
public:
    explicit ContentTestApp(const std::string& tag)
        : CatalogueTestApp(tag)
    {
        Store::SetAppInfo("LumerantWin", "1.6.0");
    }

    ~ContentTestApp()
    {
        AnalyticsSession::End();
        ZtAnalytics::ReleaseInstance();
        delete Store::Instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::filesystem::path ContentFolder() const
    {
        return std::filesystem::path(qEnvironmentVariable("XDG_DATA_HOME").toStdString()) / "Orvella/Lumerant";
    }
};
