#include "CMatrixAnimationCommand.h"

#include <NodeObject.h>
#include <util.h>

#include <cmath>
#include <cstdint>

namespace
{
// Milliseconds of a frame number: frame x 1000 (wrapping as 32-bit integers
// do) times the object's seconds per frame, truncated. Values the float
// cannot hold as a millisecond count saturate instead of being undefined.
uint32_t FrameMilliseconds(int frame, float frameDuration)
{
    const int32_t scaled = static_cast<int32_t>(static_cast<uint32_t>(frame) * 1000u);
    const double milliseconds = std::trunc(static_cast<double>(static_cast<float>(scaled) * frameDuration));
    if (std::isnan(milliseconds))
        return 0;
    if (milliseconds >= 4294967296.0 || milliseconds < -2147483648.0)
        return milliseconds < 0 ? 0x80000000u : 0xFFFFFFFFu;
    // A negative count wraps into the unsigned range, as the integer would.
    return static_cast<uint32_t>(static_cast<int64_t>(milliseconds));
}
}

CMatrixAnimationCommand::CMatrixAnimationCommand(int firstFrame, int lastFrame, float speed, NodeObject* secondObject)
    : m_FirstFrame(firstFrame)
    , m_LastFrame(lastFrame)
    , m_Speed(speed)
    , m_SecondObject(secondObject)
{
}

bool CMatrixAnimationCommand::IsFinished()
{
    return !m_Object || !m_Object->IsAnimationStarted(true);
}

void CMatrixAnimationCommand::Start(Object* object)
{
    m_Object = object;
    // The range is measured in the driven object's frames, for both objects.
    Object* measured = object ? object : m_SecondObject;
    if (!measured)
        return;
    const float frameDuration = measured->GetFrameDuration();
    const uint32_t start = FrameMilliseconds(m_FirstFrame, frameDuration);
    const uint32_t end = FrameMilliseconds(m_LastFrame, frameDuration);
    if (object)
        object->StartAnimation(start, end, 0.0f, m_Speed, 1, true, false);
    if (m_SecondObject)
        m_SecondObject->StartAnimation(start, end, 0.0f, m_Speed, 1, true, false);
}

std::string CMatrixAnimationCommand::ToString()
{
    return FormatString("Matrix animation: %u %u %.2f", static_cast<unsigned>(m_FirstFrame),
                        static_cast<unsigned>(m_LastFrame), static_cast<double>(m_Speed));
}
