#version 330

// The eye distance of what stands behind a waterfall.
uniform vec3 eyePosition;

in vec3 worldPosition;

out vec4 fragColour;

void main()
{
    float distance = length(eyePosition - worldPosition);
    fragColour = vec4(distance, distance, distance, 1.0);
}
