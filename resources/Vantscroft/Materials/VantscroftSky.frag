#version 330

// A spring sky: pale at the horizon, deeper blue overhead.
in vec3 worldNormal;
in vec3 worldPosition;
in vec2 texCoord;

out vec4 fragColour;

void main()
{
    float height = clamp(normalize(worldPosition).z, 0.0, 1.0);
    vec3 horizon = vec3(0.78, 0.86, 0.93);
    vec3 zenith = vec3(0.32, 0.52, 0.85);
    fragColour = vec4(mix(horizon, zenith, sqrt(height)), 1.0);
}
