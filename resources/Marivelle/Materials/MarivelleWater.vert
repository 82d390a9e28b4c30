#version 330

// The ocean surface seen from below: three layers of bump coordinates, each
// tiled and scrolled on its own, and the fog share of the eye's distance.
uniform mat4 worldViewProj;
uniform mat4 world;
uniform vec4 bumpTile;     // tiling of the three layers
uniform vec4 bumpDispl1;   // scroll offsets of the layers (speed x time)
uniform vec4 bumpDispl2;
uniform vec4 bumpDispl3;
uniform vec4 eyePosition;  // world space
uniform float fogDensity2; // the fog density squared

in vec4 vertex;
in vec2 uv0;

out vec2 bumpCoord1;
out vec2 bumpCoord2;
out vec2 bumpCoord3;
out vec3 toEye;
out float fogShare;

void main()
{
    gl_Position = worldViewProj * vertex;
    bumpCoord1 = uv0 * bumpTile.x + bumpDispl1.xy;
    bumpCoord2 = uv0 * bumpTile.y + bumpDispl2.xy;
    bumpCoord3 = uv0 * bumpTile.z + bumpDispl3.xy;
    toEye = eyePosition.xyz - (world * vertex).xyz;
    float distance2 = dot(toEye, toEye);
    fogShare = 1.0 - exp(-distance2 * fogDensity2);
}
