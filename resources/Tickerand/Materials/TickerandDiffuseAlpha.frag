#version 330

// The diffuse map (scrolled) shaped by the alpha map's grey level (red
// channel) and faded by the scene's opacity.

uniform sampler2D diffuseMap;
uniform sampler2D alphaMap;
uniform float opacity;

in vec2 diffuseCoord;
in vec2 alphaCoord;

out vec4 fragColour;

void main()
{
    fragColour = vec4(texture(diffuseMap, diffuseCoord).rgb, texture(alphaMap, alphaCoord).r * opacity);
}
