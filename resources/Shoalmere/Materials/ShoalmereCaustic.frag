#version 330

uniform sampler2D diffuseMap;
uniform sampler2D projectionMap;

in vec2 texCoord;
in vec2 causticCoord;
in float brightness;

out vec4 fragColour;

void main()
{
    vec3 ground = texture(diffuseMap, texCoord).rgb;
    fragColour = vec4(ground * (0.8 + brightness * texture(projectionMap, causticCoord).r), 1.0);
}
