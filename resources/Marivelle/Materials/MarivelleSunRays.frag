#version 330

// The blend doubles the product of this colour and the water behind it:
// grey 0.5 leaves the water as it is, brighter lights it. The shaft is
// brightest at the surface and in its middle, and fades at its sides and
// toward its foot.
uniform sampler2D causticMap;

in vec4 causticCoord;
in vec2 shaftCoord;
in float shaftAlpha;
in vec4 tint;

out vec4 fragColour;

void main()
{
    float across = 1.0 - abs(shaftCoord.x * 2.0 - 1.0);
    // The shaft's v runs as an image's rows do: 0 at its top, the surface,
    // down to 1 at its foot.
    float up = 1.0 - shaftCoord.y;
    float shape = smoothstep(0.0, 0.9, across) * up * up;
    float caustic = texture(causticMap, causticCoord.xy / max(causticCoord.w, 1e-4)).r;
    float light = shaftAlpha * shape * (0.6 + 0.8 * caustic);
    fragColour = vec4(vec3(0.5) + tint.rgb * light * 0.7, light);
}
