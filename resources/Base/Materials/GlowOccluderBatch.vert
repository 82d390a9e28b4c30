#version 330

// Many objects in one draw: each vertex names its object in "uv1", whose
// matrix is the one its own draw would have had.

uniform mat4 worldViewProjs[64];

in vec4 vertex;
in vec2 uv0;
in float uv1;

out vec2 texCoord;

void main()
{
    gl_Position = worldViewProjs[int(uv1)] * vertex;
    texCoord = uv0;
}
