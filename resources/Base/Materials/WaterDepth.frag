#version 330

// How far below the water surface a point lies, scaled by depthFactor.x
// (1 and more: deep). eyePosition is declared for water programs that fade
// the depth with distance.
uniform vec3 eyePosition;
uniform vec4 depthFactor;
uniform vec3 waterPosition;

in vec3 worldPosition;

out vec4 fragColour;

void main()
{
    float depth = max(waterPosition.z - worldPosition.z, 0.0) * depthFactor.x;
    fragColour = vec4(depth, depth, depth, 1.0);
}
