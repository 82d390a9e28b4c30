#pragma once

#include "CrashClient.h"

#include <string>

// The custom information of a crashed client as the upload sends it: UTF-8
// texts, each possibly empty.
struct CrashClientInfo
{
    std::string product;
    std::string version;
    std::string userId;
    std::string upTime; // milliseconds as decimal digits
};

// Product, version and user id are the values of the first three custom
// entries (whatever their names); the up-time is the fourth entry's value when
// it is named "ptime". A value that is no valid UTF-8 reads as empty.
CrashClientInfo ReadClientInfo(const CrashClient& client);
