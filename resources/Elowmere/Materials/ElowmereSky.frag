#version 330

// The morning sky around the valley: pale at the horizon, deepening to blue
// overhead (world z up).

uniform vec4 zenith;
uniform vec4 horizon;

in vec2 texCoord;
in vec2 lightCoord;
in vec3 worldNormal;
in vec3 worldPosition;

out vec4 fragColour;

void main()
{
    float up = clamp(normalize(worldNormal).z, 0.0, 1.0);
    fragColour = vec4(mix(horizon.rgb, zenith.rgb, sqrt(up)), 1.0);
}
