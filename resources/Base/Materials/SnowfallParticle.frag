#version 330

// A flake of the atlas, tinted by the snow colour and by the colour texture
// laid over the snow area.
uniform sampler2D diffuseMap;
uniform sampler2D lightMap;

in vec2 atlasCoord;
in vec2 lightCoord;
in vec4 flakeColour;

out vec4 fragColour;

void main()
{
    vec4 flake = texture(diffuseMap, atlasCoord);
    vec3 tint = texture(lightMap, lightCoord).rgb;
    fragColour = vec4(flake.rgb * flakeColour.rgb * tint, flake.a * flakeColour.a);
}
