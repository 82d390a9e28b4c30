#include "HTTPFileClient.h"

HTTPFileClient::HTTPFileClient(std::string destination) : m_destination(std::move(destination)) {}

HTTPFileClient::~HTTPFileClient()
{
    CloseRequest();
}

void HTTPFileClient::OnResponseReceived()
{
    m_file.open(m_destination, std::ios::binary | std::ios::out | std::ios::trunc);
}

void HTTPFileClient::OnDataReceived(const std::vector<std::uint8_t>& buffer)
{
    if (m_file.good())
        m_file.write(reinterpret_cast<const char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
}

void HTTPFileClient::OnRequestCompleted(std::uint32_t errorCode)
{
    if (m_file.is_open())
        m_file.close();
    HTTPClient::OnRequestCompleted(errorCode);
}
