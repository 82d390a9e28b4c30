#include "CommandLine.h"

std::vector<std::string> SplitCommandLine(const std::string& text)
{
    std::vector<std::string> arguments;
    std::string current;
    bool inArgument = false;
    bool quoted = false;
    for (std::string::size_type at = 0; at < text.size();)
    {
        const char character = text[at];
        if (!quoted && (character == ' ' || character == '\t'))
        {
            if (inArgument)
                arguments.push_back(current);
            current.clear();
            inArgument = false;
            ++at;
            continue;
        }
        inArgument = true;
        if (character == '\\')
        {
            std::string::size_type count = 0;
            while (at < text.size() && text[at] == '\\')
            {
                ++count;
                ++at;
            }
            if (at < text.size() && text[at] == '"')
            {
                current.append(count / 2, '\\');
                if (count % 2 == 1)
                {
                    current += '"';
                    ++at;
                }
            }
            else
            {
                current.append(count, '\\');
            }
            continue;
        }
        if (character == '"')
        {
            if (quoted && at + 1 < text.size() && text[at + 1] == '"')
            {
                current += '"';
                at += 2;
                continue;
            }
            quoted = !quoted;
            ++at;
            continue;
        }
        current += character;
        ++at;
    }
    if (inArgument)
        arguments.push_back(current);
    return arguments;
}
