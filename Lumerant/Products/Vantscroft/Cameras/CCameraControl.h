#pragma once

#include "Common/Camera/CCameraControl.h"

namespace Vantscroft3D
{
// The croft's camera tour: the framework's camera control as it is, made
// by the scene so that the framework uses it instead of making its own.
class CCameraControl : public ::CCameraControl
{
};
}
