#version 330

// A see-through texture that runs or turns: its coordinates go through the
// unit's texture matrix, which the unit's scroll and rotation animations drive.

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
