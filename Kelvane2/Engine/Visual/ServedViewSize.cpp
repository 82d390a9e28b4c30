#include "ServedViewSize.h"

#include "WindowViewports.h"

#include <algorithm>

ServedViewSize ServedViewSize::Of(const Ogre::Camera* camera)
{
    ServedViewSize shown;
    ServedViewSize any;
    AnyWindowViewport([&](const Ogre::Viewport& viewport) {
        const unsigned width = static_cast<unsigned>(std::max(viewport.getActualWidth(), 0));
        const unsigned height = static_cast<unsigned>(std::max(viewport.getActualHeight(), 0));
        ServedViewSize& size = camera && viewport.getCamera() == camera ? shown : any;
        if (width * height > size.width * size.height)
            size = ServedViewSize{width, height};
        return false;
    });
    return shown.width ? shown : any;
}

unsigned ServedViewSize::FitSide(unsigned asked) const
{
    const unsigned side = std::max(width, height);
    // A side that is no power of two is refused as it stands.
    if (side == 0 || (asked & (asked - 1)) != 0)
        return asked;
    unsigned power = 1;
    while (power < side && power < asked)
        power <<= 1;
    return std::min(asked, power);
}

ServedViewSize ServedViewSize::Fit(unsigned askedWidth, unsigned askedHeight) const
{
    return ServedViewSize{width ? std::min(askedWidth, width) : askedWidth,
                          height ? std::min(askedHeight, height) : askedHeight};
}
