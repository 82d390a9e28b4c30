#version 330

// The haze sheet: where it lies on the screen, for looking up the
// refraction texture (whose camera sees what the scene's camera sees, at
// 16:9), its own coordinates and its weight.
uniform mat4 worldViewProj;
uniform vec4 viewportSize;

in vec4 vertex;
in vec2 uv0;
in float uv1;

out vec4 screenPosition;
out vec2 sheetCoord;
out float weight;
out float aspectScale;

void main()
{
    gl_Position = worldViewProj * vertex;
    screenPosition = gl_Position;
    sheetCoord = uv0;
    weight = uv1;
    aspectScale = (viewportSize.x / viewportSize.y) / 1.7777778;
}
