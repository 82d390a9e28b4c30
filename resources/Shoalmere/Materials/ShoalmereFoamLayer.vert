#version 330

// The foam left on the wet sand: two lace layers, each tiled and scrolled on
// its own, thinning out as Time (seconds since the water began to retreat)
// grows.

uniform mat4 worldViewProj;
uniform vec4 FoamTiles;
uniform vec4 FoamMoveSpeed;
uniform vec4 FoamTransparence;
uniform vec4 Time;

in vec4 vertex;
in vec2 uv0;

out vec2 layer1;
out vec2 layer2;
out vec2 maskCoord;
out float opacity;

void main()
{
    gl_Position = worldViewProj * vertex;
    layer1 = uv0 * FoamTiles.x + FoamMoveSpeed.xy * Time.x;
    layer2 = uv0 * FoamTiles.y + FoamMoveSpeed.zw * Time.x;
    maskCoord = uv0;
    opacity = (1.0 - FoamTransparence.x) * exp(-0.3 * Time.x);
}
