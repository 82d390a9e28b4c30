#version 330

uniform sampler2D haloMap;
uniform float MaxAlpha;
// The angle fade's visibility in its red component.
uniform vec4 ambient;

in vec2 haloCoord;
in float distanceFade;

out vec4 fragColour;

void main()
{
    vec4 glow = texture(haloMap, haloCoord);
    float strength = min(glow.a * distanceFade * ambient.r, MaxAlpha);
    fragColour = vec4(glow.rgb * strength, 1.0);
}
