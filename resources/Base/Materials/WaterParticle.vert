#version 330

// Water drops: every vertex carries its drop's centre and is pushed out to
// one corner of a camera-facing quad (texture coordinate 0: the corner's
// angle and the drop's size); with STRETCH_PARTICLES the upper and lower
// halves of the quad are stretched by the drop lengths (splashes and
// streams), without it the drops stay round. The drop's colour runs from colour 2 at
// height 2 to colour 1 at height 1 (with USE_ONE_COLOR every drop has colour 1),
// and a little noise keeps drops from lining up.
uniform mat4 viewMatrix;
uniform mat4 projMatrix;
uniform vec4 ColorHeight1;   // r, g, b, height
uniform vec4 ColorHeight2;
uniform vec4 NoiseParams;    // scale, amplitude, phase, unused
uniform vec2 ParticleLengths; // top, bottom

in vec4 vertex;
in vec4 colour;
in vec2 uv0;
in vec2 uv1;

out vec2 dropCoord;
out vec4 dropColour;

void main()
{
    vec3 centre = vertex.xyz;
    centre += sin(centre.yzx * NoiseParams.x + NoiseParams.z) * NoiseParams.y * 0.001;
    vec2 corner = vec2(cos(uv0.x), sin(uv0.x)) * uv0.y * 0.70710678;
#ifdef STRETCH_PARTICLES
    corner.y *= corner.y > 0.0 ? ParticleLengths.x * 2.0 : ParticleLengths.y * 2.0;
#endif
    vec4 eye = viewMatrix * vec4(centre, 1.0);
    eye.xy += corner;
    gl_Position = projMatrix * eye;

#ifdef USE_ONE_COLOR
    dropColour = vec4(ColorHeight1.rgb, colour.a);
#else
    float share = clamp((centre.z - ColorHeight2.w) / max(ColorHeight1.w - ColorHeight2.w, 1.0), 0.0, 1.0);
    dropColour = vec4(mix(ColorHeight2.rgb, ColorHeight1.rgb, share), colour.a);
#endif
    dropCoord = uv1;
}
