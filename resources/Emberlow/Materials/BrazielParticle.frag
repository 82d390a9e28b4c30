#version 330

// A particle's texture, with VERTEX_COLOUR coloured and faded by its vertices.
uniform sampler2D particleMap;

in vec2 texCoord;
#ifdef VERTEX_COLOUR
in vec4 vertexColour;
#endif

out vec4 fragColour;

void main()
{
    fragColour = texture(particleMap, texCoord);
#ifdef VERTEX_COLOUR
    fragColour *= vertexColour;
#endif
}
