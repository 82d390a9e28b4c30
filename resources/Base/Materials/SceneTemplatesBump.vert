#version 330

// Normal mapping: the surface frame and position in world space, where the
// fragment lights them, and the reflected eye direction in object space.

uniform mat4 worldViewProj;
uniform mat4 world;
uniform vec3 eyePosition;

in vec4 vertex;
in vec3 normal;
in vec3 tangent;
in vec3 binormal;
in vec2 uv0;
in vec2 uv1;

out vec2 diffuseCoord;
out vec2 lightmapCoord;
out vec3 worldPosition;
out vec3 worldTangent;
out vec3 worldBinormal;
out vec3 worldNormal;
out vec3 reflected;

void main()
{
    gl_Position = worldViewProj * vertex;
    diffuseCoord = uv0;
    lightmapCoord = uv1;

    mat3 toWorld = mat3(world);
    worldPosition = (world * vertex).xyz;
    worldTangent = toWorld * tangent;
    worldBinormal = toWorld * binormal;
    worldNormal = toWorld * normal;
    vec3 toEye = eyePosition - vertex.xyz;
    reflected = reflect(-normalize(toEye), normalize(normal));
}
