#version 330

uniform sampler2D diffuseMap;
uniform vec4 colour;

in vec2 texCoord;
in float fade;

out vec4 fragColour;

void main()
{
    vec4 texel = texture(diffuseMap, texCoord) * colour;
    fragColour = vec4(texel.rgb * fade, texel.a * fade);
}
