#version 330

// The light the water adds over the caustic texture's base grey: the level
// of the bright texture's grey ramp that the crowding of the light picks
// (the texture unit's mip-map bias moves all levels up).

uniform sampler2D brightMap;

in vec2 brightCoord;

out vec4 fragColour;

void main()
{
    fragColour = vec4(texture(brightMap, brightCoord).rgb, 1.0);
}
