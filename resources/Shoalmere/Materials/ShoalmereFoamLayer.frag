#version 330

uniform sampler2D layer1Map;
uniform sampler2D layer2Map;
uniform sampler2D maskMap;

in vec2 layer1;
in vec2 layer2;
in vec2 maskCoord;
in float opacity;

out vec4 fragColour;

void main()
{
    float lace = texture(layer1Map, layer1).a * (0.4 + 0.6 * texture(layer2Map, layer2).a);
    fragColour = vec4(1.0, 1.0, 1.0, lace * texture(maskMap, maskCoord).a * opacity);
}
