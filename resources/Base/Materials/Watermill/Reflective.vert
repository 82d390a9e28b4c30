#version 330

// A reflective surface (lantern metal and glass): world position, normal
// and the direction to the eye for the fragment's Fresnel term.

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
    texCoord = uv0;
    worldPosition = (world * vertex).xyz;
    worldNormal = mat3(world) * normal;
    toEye = eyePosition - worldPosition;
}
