#version 330

// The surface from below without bumps: its texture under the fog.
uniform sampler2D diffuseMap;
uniform vec4 fogColour;

in vec2 bumpCoord1;
in vec2 bumpCoord2;
in vec2 bumpCoord3;
in vec3 toEye;
in float fogShare;

out vec4 fragColour;

void main()
{
    vec3 colour = texture(diffuseMap, bumpCoord1 * 0.25).rgb;
    fragColour = vec4(mix(colour, fogColour.rgb, fogShare), 1.0);
}
