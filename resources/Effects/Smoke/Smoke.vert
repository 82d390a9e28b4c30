#version 330

uniform mat4 worldView;
uniform mat4 projection;

in vec4 vertex;
in vec4 colour;
in vec2 uv0;
in vec2 uv1;

out vec4 puffColour;
out vec2 spriteCoord;

void main()
{
    vec4 centre = worldView * vertex;
    gl_Position = projection * vec4(centre.xy + uv0, centre.z, centre.w);
    puffColour = colour;
    spriteCoord = uv1;
}
