#version 330

uniform float contentScale;
// Width, height and their inverses.
uniform vec4 viewportSize;

in vec4 vertex;
in vec2 uv0;

out vec2 texCoord;

void main()
{
    gl_Position = vec4(vertex.xy * contentScale * 2.0 * viewportSize.zw, 0.0, 1.0);
    texCoord = uv0;
}
