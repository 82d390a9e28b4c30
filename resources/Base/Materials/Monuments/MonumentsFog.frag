#version 330

uniform sampler2D diffuseMap;
uniform vec4 fogColour;

in vec2 texCoord;
in float visibility;

out vec4 fragColour;

void main()
{
    vec4 colour = texture(diffuseMap, texCoord);
    fragColour = vec4(mix(fogColour.rgb, colour.rgb, visibility), colour.a);
}
