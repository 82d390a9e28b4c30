#version 330

// A shadow blob: its mesh, scaled by size, moved to position (world space).

uniform mat4 viewProj;
uniform vec3 position;
uniform float size;

in vec4 vertex;
in vec2 uv0;

out vec2 texCoord;

void main()
{
    gl_Position = viewProj * vec4(vertex.xyz * size + position, 1.0);
    texCoord = uv0;
}
