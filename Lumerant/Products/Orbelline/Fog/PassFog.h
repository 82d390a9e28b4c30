#pragma once

namespace Ogre
{
class ColourValue;
class Pass;
}

namespace Orbelline3D
{
// Gives a pass the distance fog of its owner rather than the scene's: a pass
// with a vertex program gets "fogParameters" (0, start, end, 1 / (end -
// start)) as a constant of its own, with any automatic binding of the name
// removed; a pass without one gets fixed-function linear fog in the colour.
// A fog that ends where it starts (or before) is no fog on either path:
// the programs get 0 for the reciprocal, which they read as no fog, rather
// than an infinite one, and the fixed-function pass gets its fog switched
// off, since linear fog of no length paints the whole pass in the colour.
void ApplyPassFog(Ogre::Pass* pass, float start, float end, const Ogre::ColourValue& colour);
}
