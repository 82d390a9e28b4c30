#version 330

uniform sampler2D diffuseMap;
// The fade of the whole picture ("SunAlpha" for the sun).
uniform float opacity;

in vec2 texCoord;

out vec4 fragColour;

void main()
{
    fragColour = texture(diffuseMap, texCoord);
    fragColour.a *= opacity;
}
