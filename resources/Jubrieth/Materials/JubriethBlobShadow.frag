#version 330

// A car's shadow: darkens what lies below (the pass multiplies), softest at the rim.
uniform vec4 shadowColor;

in vec2 texCoord;

out vec4 fragColour;

void main()
{
    vec2 d = texCoord * 2.0 - 1.0;
    float rim = clamp(1.0 - dot(d, d), 0.0, 1.0);
    fragColour = vec4(mix(vec3(1.0), shadowColor.rgb, rim), 1.0);
}
