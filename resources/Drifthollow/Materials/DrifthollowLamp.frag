#version 330

// A lamp, as bright as its pass colours say: its self-illumination plus a
// little of its ambient colour.
uniform sampler2D diffuseMap;
uniform vec4 emissive;
uniform vec4 surfaceAmbient;

in vec2 texCoord;
in vec4 clipPosition;
in vec3 worldPosition;
in vec3 toEye;
in vec3 worldNormal;

out vec4 fragColour;

void main()
{
    fragColour = vec4(texture(diffuseMap, texCoord).rgb * (emissive.rgb + 0.2 * surfaceAmbient.rgb), 1.0);
}
