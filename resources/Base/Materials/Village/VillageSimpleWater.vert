#version 330

// The simple lake: two layers of ripple coordinates running with time, and
// the direction to the eye in world space.

uniform mat4 worldViewProj;
uniform mat4 world;
uniform vec3 eyePosition;
uniform float time;

in vec4 vertex;
in vec2 uv0;

out vec4 rippleCoords;
out vec3 toEye;

void main()
{
    gl_Position = worldViewProj * vertex;
    vec3 worldPosition = (world * vertex).xyz;
    vec2 tiled = worldPosition.xy * 0.002;
    rippleCoords = vec4(tiled + vec2(0.01, 0.02) * time, tiled * 1.7 + vec2(-0.015, 0.01) * time);
    toEye = eyePosition - worldPosition;
}
