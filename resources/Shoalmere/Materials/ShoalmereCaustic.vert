#version 330

// The sea floor under moving caustics: the caustic frame is projected from
// above over the floor's world position, tiled and scrolled.

uniform mat4 worldViewProj;
uniform mat4 world;
uniform vec4 CausticParameters; // tile, brightness
uniform vec4 CausticMove;

in vec4 vertex;
in vec2 uv0;

out vec2 texCoord;
out vec2 causticCoord;
out float brightness;

void main()
{
    gl_Position = worldViewProj * vertex;
    texCoord = uv0;
    causticCoord = (world * vertex).xy * CausticParameters.x + CausticMove.xy;
    brightness = CausticParameters.y;
}
