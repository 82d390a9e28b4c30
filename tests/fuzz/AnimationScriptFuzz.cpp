// Animation-command scripts: any bytes give a result or the one error line,
// and the commands read before a break describe themselves.
#include <Common/AnimationScripts/CAnimationCommand.h>
#include <Common/AnimationScripts/CObjectAnimation.h>
#include <Common/AnimationScripts/ObjectsAnimationScriptParser.h>

#include <climits>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > INT_MAX)
        return 0;
    CObjectAnimation a;
    CObjectAnimation b;
    ObjectsAnimationScriptParser::ObjectMap objects{{"A", &a}, {"B", &b}};
    ObjectsAnimationScriptParser parser;
    parser.Parse("Fuzz.txt", reinterpret_cast<const char*>(data), static_cast<int>(size), objects);
    for (const CObjectAnimation* entry : {&a, &b})
        for (const auto& command : entry->m_Commands)
            (void)command->ToString();
    return 0;
}
