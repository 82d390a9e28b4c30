#version 330

uniform sampler2D diffuseMap;
uniform sampler2D lightMap;
uniform float alphaRef;

in vec2 texCoord;
in vec2 lightCoord;
in vec4 colour;

out vec4 fragColour;

void main()
{
    vec4 diffuse = texture(diffuseMap, texCoord);
    if (diffuse.a < alphaRef)
        discard;
    vec3 light = texture(lightMap, lightCoord).rgb;
    fragColour = vec4(diffuse.rgb * light * colour.rgb, diffuse.a * colour.a);
}
