#version 330

// Wet stone: the surface frame, the position and the direction to the eye in
// world space, where the fragment lights and mirrors them.

uniform mat4 worldViewProj;
uniform mat4 world;
uniform vec3 eyePosition;

in vec4 vertex;
in vec3 normal;
in vec3 tangent;
in vec3 binormal;
in vec2 uv0;

out vec2 diffuseCoord;
out vec3 worldPosition;
out vec3 worldTangent;
out vec3 worldBinormal;
out vec3 worldNormal;
out vec3 toEye;

void main()
{
    gl_Position = worldViewProj * vertex;
    diffuseCoord = uv0;
    mat3 toWorld = mat3(world);
    worldPosition = (world * vertex).xyz;
    worldTangent = toWorld * tangent;
    worldBinormal = toWorld * binormal;
    worldNormal = toWorld * normal;
    toEye = eyePosition - worldPosition;
}
