#version 330

uniform mat4 worldViewProj;
// How much of a star's light stays while it twinkles (0..1).
uniform float twinkleAmbient;
// The sky's two twinkle clocks.
uniform float time1;
uniform float time2;
// How much of the field shows: the globe sky fades it out in its sky map.
uniform float alpha;

in vec4 vertex;
in vec4 colour;
in vec2 uv0;
// The star's own twinkle phases.
in vec2 uv1;

out vec2 cornerUV;
out vec4 starColour;

void main()
{
    gl_Position = worldViewProj * vertex;
    float twinkle = 0.5 + 0.25 * (sin(time1 + uv1.x * 7.0) + sin(time2 + uv1.y * 11.0));
    starColour = vec4(colour.rgb, colour.a * alpha * mix(twinkle, 1.0, twinkleAmbient));
    cornerUV = uv0;
}
