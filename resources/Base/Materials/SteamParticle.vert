#version 330

// Steam sprites: every vertex carries its puff's centre and is pushed out to
// one corner of a camera-facing quad (texture coordinate 0: the corner's
// angle and the size; 1: the corner in the texture atlas).

uniform mat4 viewMatrix;
uniform mat4 projMatrix;
uniform vec4 ColorHeight1;
uniform vec4 ColorHeight2;
uniform vec4 NoiseParams;

in vec4 vertex;
in vec3 normal;
in vec4 colour;
in vec2 uv0;
in vec2 uv1;

out vec2 atlasCoord;
out vec4 puffColour;

void main()
{
    vec4 eye = viewMatrix * vec4(vertex.xyz, 1.0);
    eye.xy += vec2(cos(uv0.x), sin(uv0.x)) * uv0.y;
    gl_Position = projMatrix * eye;

    // The puff's own normal stirs the blend a little, so that puffs at one height differ.
    float stir = sin(dot(vertex.xyz, vec3(1.0)) * NoiseParams.x + normal.x * 3.0) * NoiseParams.y;
    float span = ColorHeight1.w - ColorHeight2.w;
    float share = abs(span) > 0.001 ? clamp((vertex.z + stir - ColorHeight2.w) / span, 0.0, 1.0) : 1.0;
    puffColour = vec4(mix(ColorHeight2.rgb, ColorHeight1.rgb, share), colour.a);
    atlasCoord = uv1;
}
