#include "Common/LMBaseApplication.h"

LMBaseApplication::LMBaseApplication(const std::string& language)
    : BaseApplication(language)
{
}

void LMBaseApplication::SetCameraTransitionType(int type)
{
    m_CameraTransitionType = type;
}
