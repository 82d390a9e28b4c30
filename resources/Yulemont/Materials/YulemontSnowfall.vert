#version 330

// Snow flakes: every vertex carries its flake's centre and is pushed out to
// one corner of a camera-facing quad (texture coordinate 0: the corner's
// angle and the flake's size). The flake takes the first colour at the first
// height and the second at the second, the blend stirred by a noise.
uniform mat4 viewMatrix;
uniform mat4 projMatrix;
uniform vec4 ColorHeight1; // red, green, blue, height
uniform vec4 ColorHeight2;
uniform vec4 NoiseParams;  // scale, amplitude

in vec4 vertex;
in vec4 colour;
in vec2 uv0;
in vec2 uv1;

out vec2 atlasCoord;
out vec4 flakeColour;

void main()
{
    vec3 centre = vertex.xyz;
    vec4 eye = viewMatrix * vec4(centre, 1.0);
    eye.xy += vec2(cos(uv0.x), sin(uv0.x)) * uv0.y * 0.70710678;
    gl_Position = projMatrix * eye;

    float stir = sin(centre.x * NoiseParams.x) * cos(centre.y * NoiseParams.x) * NoiseParams.y;
    float span = ColorHeight1.w - ColorHeight2.w;
    float share = abs(span) > 0.0 ? clamp((centre.z + stir - ColorHeight2.w) / span, 0.0, 1.0) : 1.0;
    flakeColour = vec4(mix(ColorHeight2.rgb, ColorHeight1.rgb, share), colour.a);
    atlasCoord = uv1;
}
