#version 330

// A lamp's halo, added over the scene by its alpha; with
// USE_MATERIAL_DIFFUSE_COLOR tinted by the pass's diffuse colour.
uniform sampler2D diffuseMap;
uniform vec4 materialDiffuse;

in vec2 texCoord;
in vec4 clipPosition;
in vec3 worldPosition;
in vec3 toEye;
in vec3 worldNormal;

out vec4 fragColour;

void main()
{
    vec4 halo = texture(diffuseMap, texCoord);
    vec3 tint = vec3(1.0);
#ifdef USE_MATERIAL_DIFFUSE_COLOR
    tint = materialDiffuse.rgb;
#endif
    // The colour stays declared in both variants, so their parameters agree.
    fragColour = vec4(halo.rgb * tint, halo.a * max(materialDiffuse.a, 1.0));
}
