#version 330

uniform sampler2D ribbonMap;
uniform sampler2D stripeMap;
uniform float alpha;
// The shade's colour and, in w, how strongly it tints the ribbon.
uniform vec4 v4ShadeColor;

in vec2 ribbonCoord;
in vec2 stripeCoord;

out vec4 fragColour;

void main()
{
    vec4 ribbon = texture(ribbonMap, ribbonCoord);
    vec4 stripe = texture(stripeMap, stripeCoord);
    vec3 colour = mix(ribbon.rgb, stripe.rgb, stripe.a * 0.6);
    colour = mix(colour, colour * v4ShadeColor.rgb, v4ShadeColor.a);
    fragColour = vec4(colour, ribbon.a * (0.55 + 0.45 * stripe.a) * alpha);
}
