#version 330
#extension GL_ARB_shading_language_420pack : require

// Watermill water. The bumps (three scrolling layers, centred by
// bumpCorrection) shift the screen-space look-ups: the planar reflection,
// blended with the environment by planarVsCubemapFactor, and the refraction,
// fogged by the depth below the surface. A Fresnel term mixes the two; a
// specular glint comes from the scene light (USE_SPECULAR_LIGHTSOURCE) or
// from straight above; the scene fog closes over distance.
// DETAIL_LEVEL 1 reflects the environment only, 2 also leaves out the
// refraction (the refraction fog colour stands in).
// The units are bound in the program, as the material numbers them: left
// at 0 until first drawn, the flat and cube samplers would share a unit
// and the program would fail its validation when linked.
layout(binding = 0) uniform sampler2D bumpMap;
layout(binding = 1) uniform sampler2D reflectionMap;
layout(binding = 2) uniform sampler2D refractionMap;
layout(binding = 3) uniform sampler2D depthMap;
layout(binding = 4) uniform samplerCube environmentMap;

uniform vec4 projectionShift;
uniform vec4 projectionScale;
uniform float reflPixelIntensity;
uniform vec4 eyePosition;
uniform vec4 reflShadeColor;
uniform float fresnelPow;
uniform float refrPixelIntensity;
uniform vec4 refrFogColor;
uniform float refrAttenuation;
uniform vec4 refrShadeColor;
uniform vec4 fogColor;
uniform float fogDensity;
uniform float fogDensity2;
uniform float specularPower;
uniform float specularLevel;
uniform vec3 bumpCorrection;
uniform float planarVsCubemapFactor;
uniform vec3 lightPosition;
uniform vec4 lightColor;

in vec2 bumpCoord1;
in vec2 bumpCoord2;
in vec2 bumpCoord3;
in vec4 projectedPosition;
in vec3 worldPosition;

out vec4 fragColour;

void main()
{
    vec3 bump = (texture(bumpMap, bumpCoord1).xyz + texture(bumpMap, bumpCoord2).xyz +
                 texture(bumpMap, bumpCoord3).xyz) / 3.0 - bumpCorrection;
    vec3 normal = normalize(vec3(bump.xy * 2.0, 1.0));

    vec2 ndc = projectedPosition.xy / projectedPosition.w;
    vec2 screen = vec2(ndc.x, -ndc.y) * projectionScale.xy + 0.5 + projectionShift.xy;

    vec3 toEye = normalize(eyePosition.xyz - worldPosition);
    float fresnel = clamp(pow(1.0 - clamp(dot(toEye, normal), 0.0, 1.0), fresnelPow), 0.0, 1.0);

    vec3 environment = texture(environmentMap, reflect(-toEye, normal)).rgb;
#if DETAIL_LEVEL == 0
    vec3 planar = texture(reflectionMap, screen + normal.xy * reflPixelIntensity).rgb;
    vec3 reflection = mix(planar, environment, clamp(planarVsCubemapFactor, 0.0, 1.0));
#else
    vec3 reflection = environment;
#endif
    reflection *= reflShadeColor.rgb;

#if DETAIL_LEVEL < 2
    vec2 refractionCoord = screen + normal.xy * refrPixelIntensity;
    // The depth texture holds the scaled depth below the surface, endless
    // where nothing lies below.
    float deep = 1.0 - exp(-max(texture(depthMap, refractionCoord).r, 0.0) * refrAttenuation);
    vec3 refraction = mix(texture(refractionMap, refractionCoord).rgb * refrShadeColor.rgb, refrFogColor.rgb, deep);
#else
    vec3 refraction = refrFogColor.rgb * refrShadeColor.rgb;
#endif

    vec3 colour = mix(refraction, reflection, fresnel);

#if USE_SPECULAR_LIGHTSOURCE
    vec3 toLight = normalize(lightPosition - worldPosition);
    vec3 glintColour = lightColor.rgb;
#else
    vec3 toLight = vec3(0.0, 0.0, 1.0);
    vec3 glintColour = vec3(1.0);
#endif
    float glint = pow(max(dot(reflect(-toLight, normal), toEye), 0.0), max(specularPower, 1.0)) * specularLevel;
    colour += glint * glintColour;

    // Squared-exponential fog with fogDensity2 the density squared; a
    // negative density would mean none.
    float distance = length(eyePosition.xyz - worldPosition);
    float fog = fogDensity > 0.0 ? clamp(exp(-fogDensity2 * distance * distance), 0.0, 1.0) : 1.0;
    fragColour = vec4(mix(fogColor.rgb, colour, fog), 1.0);
}
