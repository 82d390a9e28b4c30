#version 330

// The glint's picture, as bright as it shines.
uniform sampler2D diffuseMap;

in vec2 cornerCoord;
in float shine;

out vec4 fragColour;

void main()
{
    vec4 glint = texture(diffuseMap, cornerCoord);
    fragColour = vec4(glint.rgb * glint.a * shine, 1.0);
}
