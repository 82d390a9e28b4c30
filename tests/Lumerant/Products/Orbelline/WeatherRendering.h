#pragma once

#include "TextFixture.h"

#include <GLRenderRoot.h>
#include <TextureFont.h>

#include <memory>
#include <vector>

// What a weather layer draws with on the GL renderer: the kit's weather
// material beside the text materials, and a block font of the temperature
// captions' characters.
inline void AddWeatherMaterials(GLRenderRoot& render)
{
    AddTextMaterials(render, {"Materials/Weather.material", "Materials/OrbellineWeather.vert", "Textures/Weather256.png"});
}

inline std::unique_ptr<TextureFont> TemperatureFont()
{
    const std::vector<uint8_t> data = BlockFont(u"0123456789-\u00B0").Build();
    auto font = std::make_unique<TextureFont>();
    EXPECT_TRUE(font->Load(data.data(), data.size()));
    font->SetTexelOffset(Ogre::Vector2::ZERO);
    return font;
}
