#version 330

// Flat water reads the middle level of the bright texture's ramp (grey 0.5,
// which leaves the parts below as they are); steeper slopes focus the light
// and read brighter levels.

uniform sampler2D brightMap;

in vec3 slope;

out vec4 fragColour;

void main()
{
    float focus = clamp(length(slope.xy) * 60.0, 0.0, 1.0);
    float grey = textureLod(brightMap, vec2(0.5), 4.0 + 4.0 * focus).r;
    fragColour = vec4(vec3(grey), 1.0);
}
