#version 330

uniform mat4 worldViewProj;
uniform mat4 world;
uniform float targetFlipping; // -1 where the render target stores rows bottom-up
uniform vec4 BumpTile;

in vec4 vertex;
in vec2 uv0;

out vec2 uv;
out vec2 bumpCoord;
out vec4 projectedPosition;
out vec3 worldPosition;

void main()
{
    gl_Position = worldViewProj * vertex;
    projectedPosition = vec4(gl_Position.x, gl_Position.y * targetFlipping, gl_Position.zw);
    worldPosition = (world * vertex).xyz;
    uv = uv0;
    bumpCoord = uv0 * BumpTile.xy;
}
