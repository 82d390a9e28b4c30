#version 330

// Ice: the surface's own colour under a reflection of the scene that the
// bumps bend (PixelBumpReflectIntensity.xy), tinted by ReflectionColor and
// weighted by a Fresnel term; ENABLE_SPECULAR adds the scene light's glint
// (SpecularParams: power, level).
uniform sampler2D diffuseMap;
uniform sampler2D bumpMap;
uniform sampler2D reflectionMap;

uniform vec3 eyePosition;
uniform vec4 Fresnel;
uniform vec4 PixelBumpReflectIntensity;
uniform vec2 SpecularParams;
uniform vec4 ReflectionColor;
uniform vec3 lightPosition;
uniform vec4 lightColor;

in vec2 uv;
in vec2 bumpCoord;
in vec4 projectedPosition;
in vec3 worldPosition;

out vec4 fragColour;

void main()
{
    vec3 bump = texture(bumpMap, bumpCoord).xyz * 2.0 - 1.0;
    vec3 normal = normalize(vec3(bump.xy, max(bump.z, 0.1)));
    vec2 ndc = projectedPosition.xy / projectedPosition.w;
    vec2 screen = vec2(ndc.x, -ndc.y) * 0.5 + 0.5 + bump.xy * PixelBumpReflectIntensity.xy * 0.05;

    vec3 toEye = normalize(eyePosition - worldPosition);
    float fresnel = clamp(pow(1.0 - clamp(dot(toEye, normal), 0.0, 1.0), max(Fresnel.x, 0.01)), 0.0, 1.0);
    vec3 reflection = texture(reflectionMap, screen).rgb * ReflectionColor.rgb * PixelBumpReflectIntensity.z;
    vec3 colour = mix(texture(diffuseMap, uv).rgb, reflection, fresnel * PixelBumpReflectIntensity.z);

#if ENABLE_SPECULAR
    vec3 toLight = normalize(lightPosition - worldPosition);
    float glint = pow(max(dot(reflect(-toLight, normal), toEye), 0.0), max(SpecularParams.x, 1.0));
    colour += glint * SpecularParams.y * lightColor.rgb;
#endif
    fragColour = vec4(colour, 1.0);
}
