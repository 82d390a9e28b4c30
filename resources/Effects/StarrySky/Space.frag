#version 330

uniform vec3 spaceColour;

in float height;

out vec4 fragColour;

void main()
{
    // Brightest along the band through the sphere's equator.
    fragColour = vec4(spaceColour * (1.0 - abs(height)), 1.0);
}
