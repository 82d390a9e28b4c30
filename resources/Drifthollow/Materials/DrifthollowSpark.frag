#version 330

// A firework spark or smoke puff: the system's texture, tinted.
uniform sampler2D sparkMap;

in vec2 cornerCoord;
in vec4 tint;

out vec4 fragColour;

void main()
{
    fragColour = texture(sparkMap, cornerCoord) * tint;
}
