#version 330

// One texture through its unit's texture matrix (scrolling skies).

uniform mat4 worldViewProj;
uniform mat4 textureMatrix;

in vec4 vertex;
in vec2 uv0;

out vec2 texCoord;

void main()
{
    gl_Position = worldViewProj * vertex;
    texCoord = (textureMatrix * vec4(uv0, 0.0, 1.0)).xy;
}
