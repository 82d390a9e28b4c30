#version 330

uniform sampler2D diffuseMap;
uniform sampler2D projectionMap;

in vec2 texCoord;
in vec2 causticCoord;
in float light;

out vec4 fragColour;

void main()
{
    vec4 skin = texture(diffuseMap, texCoord);
    float caustic = texture(projectionMap, causticCoord).r;
    fragColour = vec4(skin.rgb * light * (1.0 + 0.5 * caustic * light), skin.a);
}
