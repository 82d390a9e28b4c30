#version 330

uniform sampler2D diffuseMap;

in vec2 glowCoord;
in vec4 glowColour;

out vec4 fragColour;

void main()
{
    vec4 glow = texture(diffuseMap, glowCoord);
    fragColour = vec4(glow.rgb * glowColour.rgb, glow.a * glowColour.a);
}
