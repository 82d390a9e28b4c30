#version 330

// The rink's vertices: the tiled texture coordinate (bumpTile) and how much
// ripple a point keeps with its distance (bumpAttenuation min, max).
uniform mat4 worldViewProj;
uniform mat4 world;
uniform vec3 eyePosition;
uniform vec4 bumpAttenuation;
uniform vec4 bumpTile;

in vec4 vertex;
in vec2 uv0;

out vec2 texCoord;
out vec4 clipPosition;
out float attenuation;
out vec2 tiled;

void main()
{
    gl_Position = worldViewProj * vertex;
    clipPosition = gl_Position;
    texCoord = uv0;
    tiled = uv0 * bumpTile.xy;
    float distance = length(eyePosition - (world * vertex).xyz);
    attenuation = mix(bumpAttenuation.y, bumpAttenuation.x, clamp(distance / 8000.0, 0.0, 1.0));
}
