#pragma once

#include <string>
#include <vector>

// Splits an installer's argument text into separate arguments by the rules
// installers written for Windows expect: blanks and tabs separate, double
// quotes group (a doubled quote inside quotes stands for one), and 2n
// backslashes before a quote give n backslashes, 2n + 1 give n and a
// literal quote. Nothing else is special; no shell ever sees the text.
std::vector<std::string> SplitCommandLine(const std::string& text);
