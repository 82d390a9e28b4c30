#version 330

// The blob's picture gives the shape (its alpha), shadowColor the shade.

uniform sampler2D diffuseMap;
uniform vec4 shadowColor;

in vec2 texCoord;

out vec4 fragColour;

void main()
{
    fragColour = vec4(shadowColor.rgb, texture(diffuseMap, texCoord).a);
}
