#version 330

uniform sampler2D diffuseMap;

in vec2 texCoord;
in float light;

out vec4 fragColour;

void main()
{
    vec4 skin = texture(diffuseMap, texCoord);
    fragColour = vec4(skin.rgb * light, skin.a);
}
