#version 330

uniform sampler2D bladeMap;
uniform sampler2D lightMap;
uniform float alpha;

in vec2 bladeCoord;
in vec2 lightCoord;

out vec4 fragColour;

void main()
{
    vec4 blade = texture(bladeMap, bladeCoord);
    float a = blade.a * alpha;
    if (a < 0.1)
        discard;
    fragColour = vec4(blade.rgb * texture(lightMap, lightCoord).rgb * 2.0, a);
}
