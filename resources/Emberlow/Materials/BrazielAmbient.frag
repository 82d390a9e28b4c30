#version 330

// The texture lit by the pass's ambient colour (the fire's flicker); with
// ALPHA_MAP the second texture's alpha cuts the surface out.
uniform sampler2D diffuseMap;
#ifdef ALPHA_MAP
uniform sampler2D alphaMap;
#endif
uniform vec4 surfaceAmbient;

in vec2 texCoord;

out vec4 fragColour;

void main()
{
    vec4 colour = texture(diffuseMap, texCoord);
    fragColour = vec4(colour.rgb * surfaceAmbient.rgb, colour.a);
#ifdef ALPHA_MAP
    fragColour.a = texture(alphaMap, texCoord).a;
    if (fragColour.a < 0.5)
        discard;
#endif
}
