#version 330 core

uniform sampler2D glyphMap;

in vec4 vertexColour;
in vec2 glyphUV;

out vec4 fragColour;

void main()
{
    fragColour = vertexColour * texture(glyphMap, glyphUV);
}
