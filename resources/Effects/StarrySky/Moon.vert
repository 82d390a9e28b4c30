#version 330

uniform mat4 worldViewProj;
uniform mat4 world;
// The moon's centre in world space.
uniform vec3 moonPos;

in vec4 vertex;

out vec3 surfaceNormal;

void main()
{
    gl_Position = worldViewProj * vertex;
    surfaceNormal = normalize((world * vertex).xyz - moonPos);
}
