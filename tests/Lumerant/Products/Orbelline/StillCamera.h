#pragma once

#include "Orbelline/Navigation/OrbellineCamera.h"

// A camera controller that answers only what every controller must and
// moves nothing: the base's behaviour and the manager's own work show alone.
// Base is the controller class under test (the plain base or a derived one).
template <class Base>
class StillCameraOf : public Base
{
public:
    using Base::Base;
    void InitView() override {}
    void Update() override {}
    void UpdatePosition() override {}
    void SetZoom(float) override {}
    float GetZoom() override { return 0.0f; }
    void SetFovFactor(float) override {}
    bool IsMoving() override { return false; }
    std::pair<float, float> GetClipDistances() override { return {1.0f, 2.0f}; }
    bool IsAnimating() override { return false; }
    bool HasMovingObjects() override { return false; }
};

using StillCamera = StillCameraOf<Orbelline3D::COrbellineCamera>;
