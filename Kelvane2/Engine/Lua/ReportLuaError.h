#pragma once

#include <string>

// Logs a script error: "[<script>] <message>", then, when the message names a
// line (its last ":<digits>:"), that line of the script with two lines of
// context on either side, each as "<n>: <text>", the error line followed by
// " <<<---" and the message's text after its last colon. The script is split
// into lines at LF; a CR before the LF is not part of the line.
void ReportLuaError(const std::string& scriptName, const std::string& scriptText, const std::string& message);
