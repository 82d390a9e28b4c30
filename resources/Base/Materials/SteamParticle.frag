#version 330

uniform sampler2D diffuseMap;

in vec2 atlasCoord;
in vec4 puffColour;

out vec4 fragColour;

void main()
{
    vec4 puff = texture(diffuseMap, atlasCoord);
    fragColour = vec4(puff.rgb * puffColour.rgb, puff.a * puffColour.a);
}
