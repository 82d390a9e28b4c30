#version 330

uniform sampler2D diffuseMap;
uniform float nightLevel;

in vec3 bodyNormal;
in vec2 texturePosition;

out vec4 fragColour;

void main()
{
    // The body's node turns its -Y side towards the sun.
    float light = max(dot(normalize(bodyNormal), vec3(0.0, -1.0, 0.0)), 0.0);
    vec3 colour = texture(diffuseMap, texturePosition).rgb;
    fragColour = vec4(colour * mix(nightLevel, 1.0, light), 1.0);
}
