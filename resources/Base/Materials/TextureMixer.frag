#version 330

uniform sampler2D firstMap;
uniform sampler2D secondMap;
uniform float factor;

in vec2 firstCoord;
in vec2 secondCoord;

out vec4 fragColour;

void main()
{
    fragColour = mix(texture(firstMap, firstCoord), texture(secondMap, secondCoord), factor);
}
