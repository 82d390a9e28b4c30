#version 330

uniform sampler2D diffuseMap;
// The sun light's direction in world space.
uniform vec4 lightDirection;
uniform vec3 ambient;
// Sharpens the terminator: the lit fraction is raised to it.
uniform float power;

in vec3 surfaceNormal;
in vec2 texturePosition;

out vec4 fragColour;

void main()
{
    float light = pow(max(dot(normalize(surfaceNormal), -normalize(lightDirection.xyz)), 0.0), power);
    vec3 colour = texture(diffuseMap, texturePosition).rgb;
    fragColour = vec4(colour * (ambient + vec3(light)), 1.0);
}
