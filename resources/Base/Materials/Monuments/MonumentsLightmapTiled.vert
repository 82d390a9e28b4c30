#version 330

uniform mat4 worldViewProj;
uniform vec2 lightmapTile;

in vec4 vertex;
in vec2 uv0;

out vec2 diffuseCoord;
out vec2 lightmapCoord;

void main()
{
    gl_Position = worldViewProj * vertex;
    diffuseCoord = uv0;
    lightmapCoord = uv0 * lightmapTile;
}
