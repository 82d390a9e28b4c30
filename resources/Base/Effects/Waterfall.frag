#version 330
#extension GL_ARB_shading_language_420pack : require

// Falling water: the bump map runs down the texture with Time, bends the
// screen-space look-up into what stands behind the water (drawn with the
// projection scaled by projectionScale) and tints it with the water's
// thickness (the depth texture holds eye distances, 0 where nothing stands
// behind). A Fresnel term adds the environment; ENABLE_SPECULAR adds the
// scene light's glint; ALPHA_MAP takes the opacity from the "Alpha" unit.
// REFRACTION_FADE also fades what stands behind into the depth colour over
// the fade distances; INVERT_CUBEMAP_AXES looks the environment up with Y
// and Z swapped (cube maps made for a Y-up world in a Z-up scene).
// The units are bound in the program, as the material numbers them: left
// at 0 until first drawn, the flat and cube samplers would share a unit
// and the program would fail its validation when linked.
layout(binding = 0) uniform sampler2D bumpMap;
layout(binding = 1) uniform sampler2D refractionMap;
layout(binding = 2) uniform sampler2D depthMap;
layout(binding = 3) uniform samplerCube environmentMap;
layout(binding = 4) uniform sampler2D alphaMap;

uniform vec3 eyePosition;
uniform vec2 projectionScale;
uniform float Time;
uniform vec2 BumpSpeed;            // speed, strength
uniform vec2 RefractParams;        // intensity, depth attenuation
uniform vec4 RefractDepthColor;
uniform vec4 FresnelParams;        // power, minimum, factor, depth fade
uniform vec4 distanceParams;       // start, least share, fade factor of the reflection over thickness
uniform vec2 RefractFadeDistances; // start, end
uniform vec2 SpecularParams;       // power, level
uniform vec3 lightPosition;
uniform vec4 lightColor;

in vec2 uv;
in vec4 projectedPosition;
in vec3 worldPosition;

out vec4 fragColour;

void main()
{
    vec3 bump = texture(bumpMap, uv + vec2(0.0, Time * BumpSpeed.x)).xyz * 2.0 - 1.0;
    vec3 surface = normalize(cross(dFdx(worldPosition), dFdy(worldPosition)));
    vec3 toEye = normalize(eyePosition - worldPosition);
    if (dot(surface, toEye) < 0.0)
        surface = -surface;
    vec3 normal = normalize(surface + vec3(bump.xy, 0.0) * BumpSpeed.y);

    vec2 ndc = projectedPosition.xy / projectedPosition.w;
    vec2 coord = vec2(ndc.x, -ndc.y) * projectionScale + 0.5 + bump.xy * RefractParams.x * 0.05;

    float own = length(eyePosition - worldPosition);
    float behind = texture(depthMap, coord).r;
    float thickness = behind > 0.0 ? max(behind - own, 0.0) : RefractFadeDistances.y;
    float fade = clamp((thickness - RefractFadeDistances.x) /
                       max(RefractFadeDistances.y - RefractFadeDistances.x, 0.001), 0.0, 1.0);
    float tint = 1.0 - exp(-thickness * RefractParams.y);
#if REFRACTION_FADE
    tint = max(fade, tint);
#endif
    tint = clamp(tint, 0.0, 1.0);
    vec3 colour = mix(texture(refractionMap, coord).rgb, RefractDepthColor.rgb, tint);

    float fresnel = FresnelParams.y + FresnelParams.z * pow(1.0 - clamp(dot(toEye, normal), 0.0, 1.0), FresnelParams.x);
    // Thin water over what stands behind reflects less.
    fresnel *= mix(distanceParams.y, 1.0, clamp((thickness - distanceParams.x) * distanceParams.z * 0.01, 0.0, 1.0));
    fresnel *= 1.0 - FresnelParams.w * (1.0 - fade) * 0.5;
    vec3 reflected = reflect(-toEye, normal);
#if INVERT_CUBEMAP_AXES
    reflected = reflected.xzy;
#endif
    colour = mix(colour, texture(environmentMap, reflected).rgb, clamp(fresnel, 0.0, 1.0));

#if ENABLE_SPECULAR
    vec3 toLight = normalize(lightPosition - worldPosition);
    float glint = pow(max(dot(reflect(-toLight, normal), toEye), 0.0), max(SpecularParams.x, 1.0));
    colour += glint * SpecularParams.y * lightColor.rgb;
#endif

#if ALPHA_MAP
    float alpha = texture(alphaMap, uv).a;
#else
    float alpha = 1.0;
#endif
    fragColour = vec4(colour, alpha);
}
