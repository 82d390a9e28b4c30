#pragma once

#include "HTTPClient.h"

#include <string>

// Keeps the whole body of the answer in memory.
class HTTPMemBuffClient : public HTTPClient
{
public:
    ~HTTPMemBuffClient() override;

    void OnResponseReceived() override;
    void OnDataReceived(const std::vector<std::uint8_t>& buffer) override;

    std::string Body() const { return std::string(m_body.begin(), m_body.end()); }

private:
    std::vector<std::uint8_t> m_body;
};
