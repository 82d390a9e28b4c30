#version 330 core
// The band in the colour of the time of day (color, blended from the phase
// colours by the horizon's owner), strongest at the horizon; towards its top
// it leans a little to the mean of the day's colours.
in float bandHeight;

uniform float alpha;
uniform vec4 color;
uniform vec4 morningColor;
uniform vec4 dayColor;
uniform vec4 eveningColor;
uniform vec4 nightColor;

out vec4 fragColour;

void main()
{
    float height = clamp(bandHeight, 0.0, 1.0);
    vec3 mean = (morningColor.rgb + dayColor.rgb + eveningColor.rgb + nightColor.rgb) * 0.25;
    vec3 shade = mix(color.rgb, mean, 0.15 * height);
    float strength = 1.0 - height;
    fragColour = vec4(shade, color.a * alpha * strength * strength);
}
