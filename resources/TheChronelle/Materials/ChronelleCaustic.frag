#version 330

in vec2 texCoord;
in float shade;

out vec4 fragColour;

// Added to the dial: nothing under flat water, warm light where waves focus it.
void main()
{
    float focus = clamp((shade - 0.502) * 2.5, 0.0, 1.0);
    fragColour = vec4(vec3(1.0, 0.97, 0.85) * focus, 1.0);
}
