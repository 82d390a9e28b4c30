#version 330

uniform sampler2D atlasMap;

in vec2 atlasCoord;

out vec4 fragColour;

void main()
{
    vec4 texel = texture(atlasMap, atlasCoord);
    if (texel.a < 0.5)
        discard;
    fragColour = texel;
}
