#pragma once

#include "Orbelline/App/Orbelline.h"

#include <functional>
#include <string>

// The globe as an edition's host starts it: the scene, then its mode on a map
// kind; the scene counts as made once the mode's objects stand (ready).
class GlobeInMode : public Orbelline3D::COrbelline
{
public:
    GlobeInMode(std::string mode, int mapKind, std::function<bool(const COrbelline&)> ready)
        : m_Mode(std::move(mode))
        , m_MapKind(mapKind)
        , m_Ready(std::move(ready))
    {
    }

    bool createScene() override
    {
        if (!COrbelline::createScene())
            return false;
        SetMode(m_Mode, m_MapKind);
        return m_Ready(*this);
    }

private:
    const std::string m_Mode;
    const int m_MapKind;
    const std::function<bool(const COrbelline&)> m_Ready;
};
