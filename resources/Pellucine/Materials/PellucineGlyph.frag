#version 330

// The texture tinted by the diffuse colour (the faces dim their marks and
// colons through it), on a screen also by the self-illumination; the alpha
// of texture and diffuse colour faded by the opacity.

uniform sampler2D diffuseMap;
uniform vec4 diffuseColour;
#ifdef SELF_ILLUMINATION
uniform vec4 selfIllumination;
#endif
uniform float opacity;

in vec2 diffuseCoord;

out vec4 fragColour;

void main()
{
    vec4 texel = texture(diffuseMap, diffuseCoord);
    vec3 tint = diffuseColour.rgb;
#ifdef SELF_ILLUMINATION
    tint *= selfIllumination.rgb;
#endif
    fragColour = vec4(texel.rgb * tint, texel.a * diffuseColour.a * opacity);
}
