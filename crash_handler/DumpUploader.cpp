#include "DumpUploader.h"

#include "Log.h"

#include <QUrl>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace
{
// A JSON string of any text: quoted, every value escaped.
std::string JsonString(const std::string& text)
{
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Milliseconds as a bare JSON number; empty unless the text is one.
std::string JsonMilliseconds(const std::string& text)
{
    if (text.empty() || text.size() > 19 || !std::all_of(text.begin(), text.end(), [](unsigned char c) {
            return std::isdigit(c) != 0;
        }))
        return std::string();
    return nlohmann::json(std::stoull(text)).dump();
}

WinHTTPClient::ServerOptions OptionsOf(const CrashReportService& service)
{
    WinHTTPClient::ServerOptions options;
    options.port = service.port;
    options.caFile = service.caFile;
    return options;
}
}

DumpUploader::DumpUploader(const CrashClientInfo& info, const std::string& dumpPath,
                           const CrashReportService& service, Completion completion)
    : m_completion(std::move(completion))
    , m_dumpName(std::filesystem::path(dumpPath).filename().string())
    , m_client(service.host, OptionsOf(service))
{
    const std::string header = std::string("Content-Type:multipart/form-data; boundary=\"") + kBoundary + "\"";
    m_client.Request(RequestPath(service.apiKey), header, BuildRequestBody(info, dumpPath), this);
}

std::string DumpUploader::RequestPath(const std::string& apiKey)
{
    return "minidump?apiKey=" + QUrl::toPercentEncoding(QString::fromStdString(apiKey)).toStdString();
}

std::string DumpUploader::BuildEventPart(const CrashClientInfo& info)
{
    if (info.product.empty() && info.version.empty())
        return std::string();
    std::string part = "Content-Disposition: form-data; name=\"event\"\r\n\r\n";
    part += "{\"events\": [{\"app\":{\"id\":" + JsonString(info.product) + ", \"version\":" + JsonString(info.version);
    const std::string duration = JsonMilliseconds(info.upTime);
    if (!duration.empty())
        part += ", \"duration\": " + duration;
    part += "}, \"user\":{\"id\": " + JsonString(info.userId) + "}";
    part += "}]}\r\n";
    return part;
}

std::string DumpUploader::BuildRequestBody(const CrashClientInfo& info, const std::string& dumpPath)
{
    const std::filesystem::path path(dumpPath);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
    {
        Log::Instance().Write(Log::Info, path, " not found.");
        return std::string();
    }
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        Log::Instance().Write(Log::Info, "Can't open ", path);
        return std::string();
    }
    const std::string event = BuildEventPart(info);
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(0, std::ios::beg);
    if (size < 0)
    {
        Log::Instance().Write(Log::Info, "Can't open ", path);
        return std::string();
    }

    const std::string boundaryLine = std::string("--") + kBoundary;
    std::string head;
    if (!event.empty())
        head += boundaryLine + "\r\n" + event;
    head += boundaryLine + "\r\nContent-Disposition: form-data; name=\"upload_file_minidump\"; filename=\"";
    head += path.filename().string();
    head += "\"\r\nContent-Type:application/octet-stream\r\n\r\n";
    const std::string tail = "\r\n" + boundaryLine + "--";

    std::string body(head.size() + static_cast<size_t>(size) + tail.size(), '\0');
    std::copy(head.begin(), head.end(), body.begin());
    if (!file.read(&body[head.size()], size))
    {
        Log::Instance().Write(Log::Info, "Can't open ", path);
        return std::string();
    }
    std::copy(tail.begin(), tail.end(), body.begin() + static_cast<long>(head.size() + static_cast<size_t>(size)));
    return body;
}

void DumpUploader::OnDataReceived(const std::vector<std::uint8_t>& buffer)
{
    Log::Instance().Write(Log::Info, "Received: ", m_dumpName, " - ", std::string(buffer.begin(), buffer.end()));
}

void DumpUploader::OnRequestCompleted(std::uint32_t errorCode)
{
    Log::Instance().Write(Log::Info, "Request completed: ", m_dumpName, " - ", errorCode);
    if (m_completion)
        m_completion(errorCode == 0, this);
}
