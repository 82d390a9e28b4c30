#version 330

uniform sampler2D environmentMap;
uniform sampler2D specularMap;

in vec2 slope;
in vec2 screenCoord;

out vec4 fragColour;

void main()
{
    vec3 sky = texture(environmentMap, screenCoord * 0.5 + 0.5 + slope).rgb;
    vec3 spark = texture(specularMap, screenCoord * 0.5 + 0.5 + slope * 2.0).rgb;
    // Still water is almost clear; ripples catch the sky and the glints.
    float catchLight = clamp(length(slope) * 8.0, 0.0, 1.0);
    vec3 tint = vec3(0.1, 0.3, 0.28);
    vec3 colour = mix(tint, sky, 0.3 + 0.6 * catchLight) + spark * catchLight;
    fragColour = vec4(colour, 0.2 + 0.6 * catchLight);
}
