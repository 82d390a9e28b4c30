#pragma once

#include "WinHTTPClient.h"

#include <atomic>
#include <functional>

// A listener that owns its client and remembers how its request ended; the
// completion function, when set, is called last when a request has ended.
class HTTPClient : public WinHTTPClient::Listener
{
public:
    using CompletionFunction = std::function<void(HTTPClient&)>;

    void OnRequestSent() override {}
    void OnResponseReceived() override {}
    void OnRequestCompleted(std::uint32_t errorCode) override;

    // Clears the completed flag and sends a GET with this client as listener.
    bool Get(const std::string& host, const std::string& path, bool async);

    void SetCompletion(CompletionFunction completion) { m_completion = std::move(completion); }
    bool IsCompleted() const { return m_completed; }
    std::uint32_t ErrorCode() const { return m_errorCode; }
    WinHTTPClient& Client() { return m_client; }

protected:
    // Derived listeners call this first in their destructors, so that no
    // request runs on into a half-destroyed listener.
    void CloseRequest() { m_client.CloseRequest(); }

private:
    std::atomic<bool> m_completed{false};
    std::atomic<std::uint32_t> m_errorCode{0};
    CompletionFunction m_completion;
    WinHTTPClient m_client;
};
