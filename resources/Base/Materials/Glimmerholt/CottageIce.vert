#version 330

// The frozen pond: the screen position for the projected reflection, the
// bump picture tiled, the eye direction for the Fresnel term.
uniform mat4 worldViewProj;
uniform mat4 world;
uniform vec3 eyePosition;
uniform vec4 BumpTile;

in vec4 vertex;
in vec2 uv0;
in vec2 uv1;

out vec2 diffuseCoord;
out vec2 lightmapCoord;
out vec2 bumpCoord;
out vec4 projected;
out vec3 toEye;

void main()
{
    gl_Position = worldViewProj * vertex;
    projected = gl_Position;
    diffuseCoord = uv0;
    lightmapCoord = uv1;
    bumpCoord = uv0 * BumpTile.xy;
    toEye = eyePosition - (world * vertex).xyz;
}
