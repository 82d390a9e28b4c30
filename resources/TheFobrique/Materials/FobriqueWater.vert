#version 330

uniform mat4 worldViewProj;
uniform mat4 world;
uniform vec4 eyePosition;

in vec4 vertex;
in vec3 normal;

out vec3 slope;
out vec4 screenPosition;
out vec3 toEye;

void main()
{
    gl_Position = worldViewProj * vertex;
    screenPosition = gl_Position;
    slope = normal;
    toEye = eyePosition.xyz - (world * vertex).xyz;
}
