#version 330

// A drifting leaf: its picture with the scene's leaf opacity.

uniform sampler2D diffuseMap;
uniform float opacity;

in vec2 texCoord;

out vec4 fragColour;

void main()
{
    vec4 colour = texture(diffuseMap, texCoord);
    fragColour = vec4(colour.rgb, colour.a * opacity);
}
