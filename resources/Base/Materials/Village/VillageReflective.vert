#version 330

// Reflective village surfaces (lamp glass, windows, silver, gold, paint):
// the world position and normal and the way to the eye for the fragment
// program's reflection.

uniform mat4 worldViewProj;
uniform mat4 world;
uniform vec3 eyePosition;

in vec4 vertex;
in vec3 normal;
in vec2 uv0;

out vec2 texCoord;
out vec3 worldPosition;
out vec3 worldNormal;
out vec3 toEye;

void main()
{
    gl_Position = worldViewProj * vertex;
    worldPosition = (world * vertex).xyz;
    worldNormal = mat3(world) * normal;
    toEye = eyePosition - worldPosition;
    texCoord = uv0;
}
