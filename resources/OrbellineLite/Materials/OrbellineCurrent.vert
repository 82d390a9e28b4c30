#version 330

uniform mat4 worldViewProj;
// 1: the stripes follow the second texture set (when it is compiled in).
uniform float tcSet;
uniform float texture_scroll_v;

in vec4 vertex;
in vec2 uv0;
#ifdef USE_SECOND_TC
in vec2 uv1;
#endif

out vec2 ribbonCoord;
out vec2 stripeCoord;

void main()
{
    gl_Position = worldViewProj * vertex;
    ribbonCoord = uv0;
#ifdef USE_SECOND_TC
    vec2 stripes = tcSet > 0.5 ? uv1 : uv0;
#else
    vec2 stripes = uv0;
#endif
    stripeCoord = stripes + vec2(0.0, texture_scroll_v);
}
