#version 330

uniform vec4 color;
// (minimum, range) of the alpha.
uniform vec2 alphaLevels;
// 1: alpha blending, 0: additive (the colour is weighted by the alpha).
uniform float blendingType;
uniform float alphaFactor;

in vec4 shade;

out vec4 fragColour;

void main()
{
    float alpha = clamp(alphaLevels.x + alphaLevels.y * color.a, 0.0, 1.0) * alphaFactor;
    vec3 rgb = mix(color.rgb, shade.rgb, shade.a);
    fragColour = blendingType > 0.5 ? vec4(rgb, alpha) : vec4(rgb * alpha, 1.0);
}
