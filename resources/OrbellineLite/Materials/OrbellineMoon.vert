#version 330

uniform mat4 worldViewProj;
uniform mat4 world;
// The moon's centre in world space: a surface point's direction from it is its normal.
uniform vec3 moonPos;

in vec4 vertex;
in vec4 uv0;

out vec3 surfaceNormal;
out vec2 texturePosition;

void main()
{
    gl_Position = worldViewProj * vertex;
    surfaceNormal = (world * vertex).xyz - moonPos;
    texturePosition = uv0.xy;
}
