#version 330

// Shared by the watch's metal and glass: the texture place, and the normal and
// the way to the eye in world space for the reflections.

uniform mat4 worldViewProj;
uniform mat4 world;
uniform vec4 eyePosition;

in vec4 vertex;
in vec3 normal;
in vec2 uv0;

out vec2 texCoord;
out vec3 worldNormal;
out vec3 toEye;

void main()
{
    gl_Position = worldViewProj * vertex;
    texCoord = uv0;
    worldNormal = mat3(world) * normal;
    toEye = eyePosition.xyz - (world * vertex).xyz;
}
