#pragma once

namespace Lotavane3D
{
// The waterfall's particles collide with nothing.
struct CSmokeCollisionObject
{
};
}
