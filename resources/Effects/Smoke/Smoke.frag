#version 330

// SMOKE_TEXTURE draws a cell of the smoke picture in the puff's colour
// instead of the soft round puff.
#if SMOKE_TEXTURE
uniform sampler2D smokeMap;
#endif

in vec4 puffColour;
in vec2 spriteCoord;

out vec4 fragColour;

void main()
{
#if SMOKE_TEXTURE
    fragColour = texture(smokeMap, spriteCoord) * puffColour;
#else
    vec2 offset = spriteCoord * 2.0 - 1.0;
    float edge = clamp(1.0 - dot(offset, offset), 0.0, 1.0);
    // Lighter towards the middle of the puff.
    vec3 grey = puffColour.rgb * (0.8 + 0.6 * edge) + vec3(0.25);
    fragColour = vec4(grey, puffColour.a * edge * edge);
#endif
}
