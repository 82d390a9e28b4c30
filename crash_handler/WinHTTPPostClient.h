#pragma once

#include "WinHTTPClient.h"

#include <string>

// The crash handler's form of the companion HTTP client: one asynchronous
// HTTPS request at a time to one host, POST with a body (GET without one),
// reported to a WinHTTPClient::Listener on a worker thread. Only 200 and 202
// succeed; bodies arrive in chunks of at most 8192 bytes. Certificates are
// always verified.
class WinHTTPPostClient
{
public:
    WinHTTPPostClient(const std::string& host, const WinHTTPClient::ServerOptions& options);

    // path: with any query, without the leading slash; extraHeaders: lines
    // separated by CR LF. True when the request was started; a request that
    // cannot be started is completed at once on the calling thread. A request
    // still running when the client goes is cancelled without telling its
    // listener.
    bool Request(const std::string& path, const std::string& extraHeaders, const std::string& body,
                 WinHTTPClient::Listener* listener);

private:
    const std::string m_host;
    WinHTTPClient m_client;
};
