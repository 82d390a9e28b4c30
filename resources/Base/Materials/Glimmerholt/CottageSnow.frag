#version 330

// A flake of the atlas in its colour.
uniform sampler2D diffuseMap;

in vec2 atlasCoord;
in vec4 flakeColour;

out vec4 fragColour;

void main()
{
    vec4 flake = texture(diffuseMap, atlasCoord);
    fragColour = vec4(flake.rgb * flakeColour.rgb, flake.a * flakeColour.a);
}
