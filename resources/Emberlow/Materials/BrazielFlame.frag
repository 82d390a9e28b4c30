#version 330

// A flame frame coloured by the fire's colour and faded in and out.
uniform sampler2D diffuseMap;
uniform float opacity;
uniform vec4 textureFactor;

in vec2 texCoord;

out vec4 fragColour;

void main()
{
    vec4 colour = texture(diffuseMap, texCoord) * textureFactor;
    fragColour = vec4(colour.rgb, colour.a * opacity);
}
