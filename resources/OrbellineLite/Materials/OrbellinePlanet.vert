#version 330

uniform mat4 worldViewProj;

in vec4 vertex;
in vec3 normal;
in vec4 uv0;

out vec3 bodyNormal;
out vec2 texturePosition;

void main()
{
    gl_Position = worldViewProj * vertex;
    bodyNormal = normal;
    texturePosition = uv0.xy;
}
