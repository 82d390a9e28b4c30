#version 330

uniform mat4 worldViewProj;

in vec4 vertex;
in vec3 normal;
in vec2 uv0;

out vec2 paintCoord;
// Light from above the deck and from ahead, in the vessel's own frame.
out float light;

void main()
{
    gl_Position = worldViewProj * vertex;
    paintCoord = uv0;
    light = 0.55 + 0.45 * max(dot(normalize(normal), normalize(vec3(0.3, 0.4, 0.86))), 0.0);
}
