#include "CommandLine.h"

#include <gtest/gtest.h>

TEST(SplitCommandLine, FollowsTheInstallerArgumentRules)
{
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"", {}},
        {"   \t ", {}},
        {"/VERYSILENT /SUPPRESSMSGBOXES", {"/VERYSILENT", "/SUPPRESSMSGBOXES"}},
        {"  /a\t\t/b  ", {"/a", "/b"}},
        {"/DIR=\"C:\\Program Files\\Lumerant\" /LOG", {"/DIR=C:\\Program Files\\Lumerant", "/LOG"}},
        {"\"\"", {""}},
        {"a\\\\b", {"a\\\\b"}},
        {"a\\\"b", {"a\"b"}},
        {"a\\\\\"b c\"", {"a\\b c"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"$(touch x) `id` ; rm -rf ~ | cat", {"$(touch", "x)", "`id`", ";", "rm", "-rf", "~", "|", "cat"}},
        {"\"unterminated arg", {"unterminated arg"}},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(SplitCommandLine(entry.first), entry.second) << entry.first;
}
