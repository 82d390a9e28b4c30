#version 330

uniform sampler2D causticMap;

in vec4 causticCoord;

out vec4 fragColour;

void main()
{
    fragColour = texture(causticMap, causticCoord.xy / causticCoord.w);
}
