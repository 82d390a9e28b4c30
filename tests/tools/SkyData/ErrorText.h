#pragma once

#include <stdexcept>
#include <string>

// The message of the std::runtime_error that call throws, or "" when it
// returns.
template <typename Call>
std::string ErrorText(Call call)
{
    try
    {
        call();
    }
    catch (const std::runtime_error& error)
    {
        return error.what();
    }
    return "";
}
