#version 330

uniform sampler2D haloMap;

in vec2 haloCoord;
in vec4 haloColour;

out vec4 fragColour;

void main()
{
    vec4 glow = texture(haloMap, haloCoord);
    fragColour = vec4(glow.rgb * haloColour.rgb * haloColour.a * glow.a, 1.0);
}
