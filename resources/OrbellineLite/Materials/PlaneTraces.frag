#version 330

uniform sampler2D contrail;
uniform float baseAlpha;

in vec2 contrailCoord;
in float alpha;

out vec4 fragColour;

void main()
{
    vec4 texel = texture(contrail, contrailCoord);
    fragColour = vec4(texel.rgb, texel.a * alpha * baseAlpha);
}
