#version 330

uniform sampler2D diffuseMap;
uniform vec4 lightColour;
uniform vec4 ambient;
uniform vec4 fogColour;
uniform float alphaRef;

in vec2 texCoord;
in float lambert;
in float fog;

out vec4 fragColour;

void main()
{
    vec4 diffuse = texture(diffuseMap, texCoord);
    if (diffuse.a < alphaRef)
        discard;
    vec3 colour = diffuse.rgb * (ambient.rgb + lightColour.rgb * lambert);
    fragColour = vec4(mix(fogColour.rgb, colour, fog), diffuse.a);
}
