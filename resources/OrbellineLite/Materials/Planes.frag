#version 330

uniform sampler2D diffuseMap;
uniform float baseAlpha;
uniform vec4 fogColour;

in vec2 diffuseCoord;
in float viewAlpha;
in float fogAmount;
in float shade;

out vec4 fragColour;

void main()
{
    vec4 colour = texture(diffuseMap, diffuseCoord);
    vec3 lit = mix(colour.rgb * shade, fogColour.rgb, fogAmount);
    fragColour = vec4(lit, colour.a * viewAlpha * baseAlpha);
}
