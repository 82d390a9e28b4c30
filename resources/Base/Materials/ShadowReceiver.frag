#version 330

// The surface darkened toward the shadow colour where a caster lies between
// it and the shadow camera. The edge softens with the distance to the caster:
// the blur radius (world units across the shadow view) grows from BlurSettings.x on as distance^BlurStrength.z times
// BlurStrength.x, never below BlurSettings.y; far casters shade toward
// ShadowColorAlt. LIGHTMAP multiplies a baked light map.

uniform sampler2D diffuseMap;
uniform sampler2D depthMap;
#ifdef LIGHTMAP
uniform sampler2D lightMap;
#endif
uniform vec4 ShadowColor;
uniform vec4 ShadowColorAlt;
uniform float ShadowThreshold;
uniform vec4 BlurStrength;
uniform vec4 BlurSettings;
uniform vec4 ProjectionSize;

in vec2 diffuseCoord;
in vec2 lightmapCoord;
in vec3 shadowCoord;

out vec4 fragColour;

void main()
{
    vec4 colour = texture(diffuseMap, diffuseCoord);
#ifdef LIGHTMAP
    colour.rgb *= texture(lightMap, lightmapCoord).rgb;
#endif
    float lit = 1.0;
    vec3 shade = ShadowColor.rgb;
    if (all(greaterThan(shadowCoord.xy, vec2(0.0))) && all(lessThan(shadowCoord.xy, vec2(1.0))))
    {
        float occluder = texture(depthMap, shadowCoord.xy).r;
        float distance = max(shadowCoord.z - occluder, 0.0);
        float spread = max(distance - BlurSettings.x, 0.0);
        float radius = max(BlurStrength.x * pow(spread, BlurStrength.z), BlurSettings.y);
        // ProjectionSize is the texture's size over 1024 per world unit of the shadow view.
        vec2 step = radius * ProjectionSize.xy * 1024.0 / vec2(textureSize(depthMap, 0));
        lit = 0.0;
        for (int x = -1; x <= 1; ++x)
        {
            for (int y = -1; y <= 1; ++y)
            {
                float tap = texture(depthMap, shadowCoord.xy + vec2(x, y) * step).r;
                lit += shadowCoord.z <= tap + ShadowThreshold ? 1.0 : 0.0;
            }
        }
        lit /= 9.0;
        shade = mix(ShadowColor.rgb, ShadowColorAlt.rgb, clamp(distance * BlurStrength.y, 0.0, 1.0));
    }
    fragColour = vec4(colour.rgb * mix(shade, vec3(1.0), lit), colour.a);
}
