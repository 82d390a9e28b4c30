#version 330

// The light the water adds to the caustic texture over its base grey (which
// leaves the parts below as they are): nothing where it is flat; steeper
// slopes focus more light, a brighter level of the bright texture's ramp.

uniform sampler2D brightMap;

in vec3 slope;

out vec4 fragColour;

void main()
{
    float focus = clamp(length(slope.xy) * 60.0, 0.0, 1.0);
    float grey = textureLod(brightMap, vec2(0.5), 8.0 * focus).r * focus;
    fragColour = vec4(vec3(grey), 1.0);
}
