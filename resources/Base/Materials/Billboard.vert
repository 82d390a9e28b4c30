#version 330 core

// Pixel position (x right, y down from the viewport's top-left corner) to clip space.
uniform vec4 viewportSize; // width, height, 1 / width, 1 / height
uniform float targetFlipping; // -1 where the render target stores rows bottom-up

in vec4 vertex;
in vec2 uv0;

out vec2 texCoord;

void main()
{
    vec2 ndc = vec2(vertex.x * 2.0 * viewportSize.z - 1.0, 1.0 - vertex.y * 2.0 * viewportSize.w);
    gl_Position = vec4(ndc.x, ndc.y * targetFlipping, 0.0, 1.0);
    texCoord = uv0;
}
