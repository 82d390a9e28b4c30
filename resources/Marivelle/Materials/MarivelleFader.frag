#version 330

// The fader panel: its colour at the given opacity.
uniform float opacity;
uniform vec4 color;

out vec4 fragColour;

void main()
{
    fragColour = vec4(color.rgb, opacity);
}
