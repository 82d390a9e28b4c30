#version 330

// The caster's colour: the pass's ambient colour.
uniform vec4 ambient;

out vec4 fragColour;

void main()
{
    fragColour = vec4(ambient.rgb, 1.0);
}
