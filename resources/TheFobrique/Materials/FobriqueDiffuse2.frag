#version 330

// The blend value through the colour ramp (from Min, all the first picture,
// to Max, all the second).

uniform sampler2D diffuseMap;
uniform sampler2D diffuse2Map;
uniform vec2 colorRamp;

in vec2 texCoord;
in float blend;

out vec4 fragColour;

void main()
{
    float share = smoothstep(colorRamp.x, max(colorRamp.y, colorRamp.x + 0.0001), blend);
    fragColour = mix(texture(diffuseMap, texCoord), texture(diffuse2Map, texCoord * 3.0), share);
}
