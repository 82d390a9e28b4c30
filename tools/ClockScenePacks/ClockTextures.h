#pragma once

#include <ImageFiles.h>

#include <array>
#include <string>

// The clock kits' pictures, drawn from code: woods and metals with their
// light baked in (the clock scenes draw unlit), the dial's enamel and
// minute track, its numerals as alpha masks, a glow that can scroll, and a
// few small ones. Colours are 0..1 red, green, blue.
namespace ClockTextures
{
using Colour = std::array<float, 3>;

// A metal's base colour and the colour of its highlights.
struct Metal
{
    Colour base;
    Colour light;
};
extern const Metal kGold;
extern const Metal kSilver;
extern const Metal kBlueSteel;

// Dark walnut with its grain running across.
RgbaImage Wood(int size, const Colour& tint);
// A turned wooden column, lit from the left.
RgbaImage Column(int width, int height, const Colour& tint);
// A plate with engine-turned rings around its centre.
RgbaImage Plate(int size, const Metal& metal);
// A wheel: brushed in circles, a bright rim and a darker hub, over the square its mesh lies on.
RgbaImage Wheel(int size, const Metal& metal);
// A hand's metal, lit along its length.
RgbaImage Hand(int size, const Metal& metal);
// The dial's enamel ring (radii as fractions of half the picture) with a minute track in the track colour.
RgbaImage Dial(int size, const Colour& enamel, const Colour& track, float inner, float outer);
// A light map that brightens the top left and darkens the bottom right.
RgbaImage DialLight(int size);
// Roman numeral 1 to 12 as a white mask, its height the given share of
// the picture's; glow: a soft halo of it.
RgbaImage Numeral(int size, int number, float height, bool glow);
// A smooth flicker of the colour, which tiles when it scrolls.
RgbaImage Glow(int size, const Colour& colour);
// A blue and green globe.
RgbaImage Globe(int size);
// A soft star of light whose alpha fades out.
RgbaImage Glint(int size);
// One colour.
RgbaImage Flat(int size, const Colour& colour);

// The ten digits 0..9 side by side in cells of equal width, white
// seven-segment figures on transparent; segments that are off show at the
// ghost alpha; slant leans the figures right (x moves by slant times height).
RgbaImage DigitStrip(int width, int height, float thickness, float slant, float ghost);
// A colon: two round white dots on transparent.
RgbaImage Colon(int size);
// A vertical shading of the colour from light at the top to dark below, with
// a rim of the given width in the rim colour (a housing or a screen).
RgbaImage Panel(int size, const Colour& top, const Colour& bottom, const Colour& rim, float rimWidth);
// Writes a picture into the kit folder's "Textures/" as PNG; false when it cannot be written.
bool WritePicture(const std::string& folder, const std::string& name, const RgbaImage& image);
}
