#version 330

// Objects that shadow volumes darken: lit by the first light in world space.

uniform mat4 worldViewProj;
uniform mat4 world;
uniform vec4 lightPosition;

in vec4 vertex;
in vec3 normal;
in vec2 uv0;
in vec2 uv1;

out vec2 diffuseCoord;
out vec2 lightmapCoord;
out float lambert;

void main()
{
    gl_Position = worldViewProj * vertex;
    vec3 worldPosition = (world * vertex).xyz;
    vec3 worldNormal = normalize(mat3(world) * normal);
    vec3 toLight = lightPosition.xyz - worldPosition * lightPosition.w;
    lambert = max(dot(worldNormal, normalize(toLight)), 0.0);
    diffuseCoord = uv0;
    lightmapCoord = uv1;
}
