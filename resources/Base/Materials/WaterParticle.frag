#version 330

uniform sampler2D diffuseMap;

in vec2 dropCoord;
in vec4 dropColour;

out vec4 fragColour;

void main()
{
    vec4 drop = texture(diffuseMap, dropCoord);
    fragColour = vec4(drop.rgb * dropColour.rgb, drop.a * dropColour.a);
}
