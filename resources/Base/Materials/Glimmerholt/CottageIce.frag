#version 330

// Ice: its picture under the blend of its two light maps (LightmapFactor 1:
// the first), and the blurred reflection seen through the bump, tinted,
// stronger at grazing angles (Fresnel), with a specular glint.
uniform sampler2D diffuseMap;
uniform sampler2D lightMap;
uniform sampler2D lightMap2;
uniform sampler2D bumpMap;
uniform sampler2D reflectionMap;
uniform vec4 Fresnel;
uniform vec4 ProjectionScale;
uniform vec4 PixelBumpReflectIntensity;
uniform vec4 ReflectionColor;
uniform vec4 SpecularParams;
uniform vec4 LightmapFactor;

in vec2 diffuseCoord;
in vec2 lightmapCoord;
in vec2 bumpCoord;
in vec4 projected;
in vec3 toEye;

out vec4 fragColour;

void main()
{
    vec3 bump = texture(bumpMap, bumpCoord).rgb * 2.0 - 1.0;
    vec3 light = mix(texture(lightMap2, lightmapCoord).rgb, texture(lightMap, lightmapCoord).rgb, LightmapFactor.x);
    vec3 base = texture(diffuseMap, diffuseCoord).rgb * light;

    vec2 screen = projected.xy / projected.w * 0.5 + 0.5;
    vec2 mirrored = vec2(screen.x, 1.0 - screen.y) * ProjectionScale.xy;
    vec3 reflection = texture(reflectionMap, mirrored + bump.xy * PixelBumpReflectIntensity.xy).rgb * ReflectionColor.rgb;

    float facing = abs(normalize(toEye).z);
    float fresnel = clamp(Fresnel.x + (1.0 - Fresnel.x) * pow(1.0 - facing, 3.0), 0.0, 1.0);
    float glint = pow(clamp(bump.z, 0.0, 1.0), max(SpecularParams.x, 1.0)) * SpecularParams.y * 0.2;
    fragColour = vec4(mix(base, reflection, fresnel * PixelBumpReflectIntensity.z) + vec3(glint), 1.0);
}
