#version 330

// The distance from the eye, for the water's depth target.

in float viewDepth;

out vec4 fragColour;

void main()
{
    fragColour = vec4(viewDepth, 0.0, 0.0, 1.0);
}
