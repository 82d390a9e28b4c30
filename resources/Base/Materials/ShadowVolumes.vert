#version 330

// Objects that shadow volumes darken: lit by their lights in world space.

#include "SceneLights.glsl"

uniform mat4 worldViewProj;
uniform mat4 world;

in vec4 vertex;
in vec3 normal;
in vec2 uv0;
in vec2 uv1;

out vec2 diffuseCoord;
out vec2 lightmapCoord;
out vec3 diffuseLight;

void main()
{
    gl_Position = worldViewProj * vertex;
    vec3 worldPosition = (world * vertex).xyz;
    vec3 worldNormal = normalize(mat3(world) * normal);
    diffuseLight = SceneLightsDiffuse(worldPosition, worldNormal);
    diffuseCoord = uv0;
    lightmapCoord = uv1;
}
