#include "HTTPClient.h"

void HTTPClient::OnRequestCompleted(std::uint32_t errorCode)
{
    m_errorCode = errorCode;
    m_completed = true;
    if (m_completion)
        m_completion(*this);
}

bool HTTPClient::Get(const std::string& host, const std::string& path, bool async)
{
    m_completed = false;
    return m_client.Request(host, path, std::string(), this, async);
}
