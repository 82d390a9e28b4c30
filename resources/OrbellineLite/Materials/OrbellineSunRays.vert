#version 330

uniform mat4 worldViewProj;
// Each ray shows one of the four rays side by side in the texture.
uniform float fTexOffsetX;

in vec4 vertex;
in vec4 uv0;

out vec2 texturePosition;

void main()
{
    gl_Position = worldViewProj * vertex;
    texturePosition = vec2(fTexOffsetX + uv0.x * 0.25, uv0.y);
}
