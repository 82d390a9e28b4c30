#version 330

// The head lamps' light on the road: brightens what lies below, fading ahead.
uniform vec4 beamColor;

in vec2 texCoord;

out vec4 fragColour;

void main()
{
    float across = 1.0 - abs(texCoord.y * 2.0 - 1.0);
    float ahead = 1.0 - texCoord.x;
    fragColour = vec4(mix(vec3(1.0), beamColor.rgb, across * ahead), 1.0);
}
