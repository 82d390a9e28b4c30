#version 330

// A lit window: its glow picture, and a ghost picture sliding across it by
// "textureOffset" (in window widths).
uniform mat4 worldViewProj;
uniform float textureOffset;

in vec4 vertex;
in vec2 uv0;

out vec2 glowCoord;
out vec2 ghostCoord;

void main()
{
    gl_Position = worldViewProj * vertex;
    glowCoord = uv0;
    ghostCoord = vec2(uv0.x + textureOffset, uv0.y);
}
