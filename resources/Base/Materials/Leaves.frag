#version 330

uniform sampler2D diffuseMap;
uniform float alphaRef;

in vec2 texCoord;
in vec4 colour;

out vec4 fragColour;

void main()
{
    vec4 diffuse = texture(diffuseMap, texCoord);
    if (diffuse.a < alphaRef)
        discard;
    fragColour = vec4(diffuse.rgb * colour.rgb, diffuse.a * colour.a);
}
