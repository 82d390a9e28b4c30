#version 330

uniform mat4 worldViewProj;

in vec4 vertex;
in vec3 normal;
in vec4 uv0;

out vec3 surfaceNormal;
out vec2 mapPosition;

void main()
{
    gl_Position = worldViewProj * vertex;
    surfaceNormal = normal;
    mapPosition = uv0.xy;
}
