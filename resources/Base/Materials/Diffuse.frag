#version 330

// USE_MATERIAL_DIFFUSE_COLOR tints the texture by the material's diffuse
// colour (a scene shading its plain materials for the night); ENABLE_AMBIENT
// darkens it by the scene's ambient light.

uniform sampler2D diffuseMap;
// Fades the texture (a mark showing and going); 1 unless a material sets it.
uniform float alphaFactor = 1.0;
// A billboard's own fade (its sun or halo brightness); 1 unless set.
uniform float alpha = 1.0;
uniform vec4 materialDiffuse;
uniform vec4 ambient;

in vec2 texCoord;

out vec4 fragColour;

void main()
{
    fragColour = texture(diffuseMap, texCoord);
#ifdef USE_MATERIAL_DIFFUSE_COLOR
    fragColour *= materialDiffuse;
#endif
#ifdef ENABLE_AMBIENT
    fragColour.rgb *= ambient.rgb;
#endif
    fragColour.a *= alphaFactor * alpha;
}
