#version 330

uniform mat4 worldViewProj;
uniform mat4 world;
uniform float targetFlipping; // -1 where the render target stores rows bottom-up
uniform float bumpTile;
uniform vec4 bumpDispl1;
uniform vec4 bumpDispl2;
uniform vec4 bumpDispl3;

in vec4 vertex;
in vec2 uv0;

out vec2 bumpCoord1;
out vec2 bumpCoord2;
out vec2 bumpCoord3;
out vec4 projectedPosition;
out vec3 worldPosition;

void main()
{
    gl_Position = worldViewProj * vertex;
    // The screen position as the picture shows it, whatever the target's row order.
    projectedPosition = vec4(gl_Position.x, gl_Position.y * targetFlipping, gl_Position.zw);
    worldPosition = (world * vertex).xyz;
    bumpCoord1 = uv0 * bumpTile + bumpDispl1.xy;
    bumpCoord2 = uv0 * bumpTile * 0.7 + bumpDispl2.xy;
    bumpCoord3 = uv0 * bumpTile * 1.3 + bumpDispl3.xy;
}
