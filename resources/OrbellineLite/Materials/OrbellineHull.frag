#version 330

uniform sampler2D paintMap;

in vec2 paintCoord;
in float light;

out vec4 fragColour;

void main()
{
    fragColour = vec4(texture(paintMap, paintCoord).rgb * light, 1.0);
}
