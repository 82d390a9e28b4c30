#include "CrashClientInfo.h"

#include <gtest/gtest.h>

TEST(CrashClientInfo, TakesTheFirstThreeValuesAndAnUpTimeNamedPtime)
{
    const struct
    {
        const char* what;
        CrashClient client;
        CrashClientInfo expected;
    } cases[] = {
        {"all four", {1, {{"product", "Lumerant"}, {"version", "1.6.0"}, {"userid", "{u}"}, {"ptime", "42"}}},
         {"Lumerant", "1.6.0", "{u}", "42"}},
        {"names play no part", {1, {{"a", "P"}, {"b", "V"}, {"c", "U"}}}, {"P", "V", "U", ""}},
        {"fewer than three entries", {1, {{"product", "Lumerant"}, {"version", "1.6.0"}}}, {"", "", "", ""}},
        {"a fourth entry not named ptime", {1, {{"p", "P"}, {"v", "V"}, {"u", "U"}, {"uptime", "42"}}},
         {"P", "V", "U", ""}},
        {"ptime in another place", {1, {{"ptime", "42"}, {"v", "V"}, {"u", "U"}}}, {"42", "V", "U", ""}},
        {"text that is no UTF-8 reads as empty", {1, {{"p", "Lum\xe9rant"}, {"v", "1.6"}, {"u", "\xc3\xa9t\xc3\xa9"}}},
         {"", "1.6", "\xc3\xa9t\xc3\xa9", ""}},
    };
    for (const auto& test : cases)
    {
        const CrashClientInfo info = ReadClientInfo(test.client);
        EXPECT_EQ(test.expected.product, info.product) << test.what;
        EXPECT_EQ(test.expected.version, info.version) << test.what;
        EXPECT_EQ(test.expected.userId, info.userId) << test.what;
        EXPECT_EQ(test.expected.upTime, info.upTime) << test.what;
    }
}
