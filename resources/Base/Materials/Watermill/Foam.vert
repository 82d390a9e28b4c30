#version 330

// Foam and sun cards: the texture set, the world position and the screen
// position as the picture shows it, whatever the render target's row order.

uniform mat4 worldViewProj;
uniform mat4 world;
uniform float targetFlipping;

in vec4 vertex;
in vec2 uv0;

out vec2 uv;
out vec4 projectedPosition;
out vec3 worldPosition;

void main()
{
    gl_Position = worldViewProj * vertex;
    projectedPosition = vec4(gl_Position.x, gl_Position.y * targetFlipping, gl_Position.zw);
    worldPosition = (world * vertex).xyz;
    uv = uv0;
}
