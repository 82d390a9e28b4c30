#include "Orbelline/Captions/CaptionKey.h"

namespace Orbelline3D
{
std::string CaptionKey(const std::string& name)
{
    std::string key = name;
    for (char& c : key)
    {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!kept)
            c = '_';
    }
    return key;
}
}
