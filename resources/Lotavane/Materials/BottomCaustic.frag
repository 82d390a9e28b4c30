#version 330

uniform sampler2D diffuseMap;
uniform sampler2D causticMap;
uniform vec4 causticBaseColor;

in vec2 texCoord;
in vec2 causticCoord;
in float causticWeight;

out vec4 fragColour;

void main()
{
    // Mid grey leaves the floor as it is; the pattern's light doubles it.
    vec3 light = mix(causticBaseColor.rgb, texture(causticMap, causticCoord).rgb, causticWeight);
    vec4 floorColour = texture(diffuseMap, texCoord);
    fragColour = vec4(floorColour.rgb * light * 2.0, floorColour.a);
}
