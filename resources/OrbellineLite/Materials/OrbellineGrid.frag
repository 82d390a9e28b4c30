#version 330 core
in vec4 lineColour;
in float dashCoordinate;

uniform sampler2D dash;

out vec4 fragColour;

void main()
{
    float dashAlpha = dashCoordinate < 0.0 ? 1.0 : texture(dash, vec2(dashCoordinate, 0.5)).a;
    fragColour = vec4(lineColour.rgb, lineColour.a * dashAlpha);
}
