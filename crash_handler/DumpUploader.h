#pragma once

#include "CrashClientInfo.h"
#include "CrashReportService.h"
#include "WinHTTPPostClient.h"

#include <functional>
#include <string>

// Sends one crash dump to the crash-report service's minidump endpoint as a
// multipart/form-data POST: an optional part "event" (a JSON event naming the
// application, its version, the process's up-time and the user) and the part
// "upload_file_minidump" with the dump file.
class DumpUploader : public WinHTTPClient::Listener
{
public:
    // Told once, on an HTTP worker thread (or at once when the request cannot
    // start); the uploader is not touched after it returns.
    using Completion = std::function<void(bool success, DumpUploader* uploader)>;

    static constexpr const char* kBoundary = "-BOUNDARY";

    // Builds the request and starts it.
    DumpUploader(const CrashClientInfo& info, const std::string& dumpPath, const CrashReportService& service,
                 Completion completion);

    // The whole body; empty when the dump cannot be read.
    static std::string BuildRequestBody(const CrashClientInfo& info, const std::string& dumpPath);
    // The part "event" without its boundary line; empty when the information
    // has neither product nor version.
    static std::string BuildEventPart(const CrashClientInfo& info);
    // The request path: "minidump?apiKey=" and the (escaped) key.
    static std::string RequestPath(const std::string& apiKey);

    void OnRequestSent() override {}
    void OnResponseReceived() override {}
    void OnDataReceived(const std::vector<std::uint8_t>& buffer) override;
    void OnRequestCompleted(std::uint32_t errorCode) override;

private:
    Completion m_completion;
    std::string m_dumpName;
    // Last: its worker thread, which calls back into this object, ends first.
    WinHTTPPostClient m_client;
};
