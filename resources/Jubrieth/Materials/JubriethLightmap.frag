#version 330

// A surface lit by the evening sun; alpha-tested where the build asks for it.
uniform sampler2D diffuseMap;

in vec3 worldNormal;
in vec3 worldPosition;
in vec2 texCoord;
in vec2 lightmapCoord;

out vec4 fragColour;

void main()
{
    vec4 diffuse = texture(diffuseMap, texCoord);
#ifdef ENABLE_ALPHA_TEST
    if (diffuse.a < 0.5)
        discard;
#endif
    vec3 sun = normalize(vec3(-0.45, 0.65, 0.6));
    float light = 0.45 + 0.6 * max(dot(normalize(worldNormal), sun), 0.0);
    fragColour = vec4(diffuse.rgb * light, diffuse.a);
}
