#version 330

// Water: the refraction (what lies below, fogged with depth) and the
// reflection (the mirrored scene) looked up at the screen position shifted by
// the bumps, mixed by a Fresnel term, with specular glints and the scene's
// squared-exponential fog over distance (fogDensity2 is the density squared).
// The diffuse unit and fogDensity are there for water materials that use them.
uniform sampler2D bumpMap;
uniform sampler2D diffuseMap;
uniform sampler2D reflectionMap;
uniform sampler2D refractionMap;
uniform sampler2D specularMap;
uniform sampler2D depthMap;

uniform vec3 eyePosition;
uniform float fresnelPow;
uniform float reflPixelIntensity;
uniform vec4 reflShadeColor;
uniform float refrPixelIntensity;
uniform float refrAttenuation;
uniform vec4 refrFogColor;
uniform vec4 refrShadeColor;
uniform vec4 fogColor;
uniform float fogDensity;
uniform float fogDensity2;
uniform float specularPower;
uniform float specularLevel;
uniform vec4 projectionScale; // half the tuned scale in x and y
uniform vec4 projectionShift;

in vec2 bumpCoord1;
in vec2 bumpCoord2;
in vec2 bumpCoord3;
in vec4 projectedPosition;
in vec3 worldPosition;

out vec4 fragColour;

void main()
{
    vec3 bump = (texture(bumpMap, bumpCoord1).xyz + texture(bumpMap, bumpCoord2).xyz +
                 texture(bumpMap, bumpCoord3).xyz) * (2.0 / 3.0) - 1.0;
    vec3 normal = normalize(vec3(bump.xy, max(bump.z, 0.1)));

    vec2 ndc = projectedPosition.xy / projectedPosition.w;
    vec2 screen = vec2(ndc.x, -ndc.y) * projectionScale.xy + 0.5 + projectionShift.xy;

    vec3 toEye = normalize(eyePosition - worldPosition);
    float fresnel = pow(1.0 - clamp(dot(toEye, normal), 0.0, 1.0), fresnelPow);

    vec3 reflection = texture(reflectionMap, screen + normal.xy * reflPixelIntensity).rgb * reflShadeColor.rgb;

    vec2 refractionCoord = screen + normal.xy * refrPixelIntensity;
    float depth = clamp(texture(depthMap, refractionCoord).r + refrAttenuation, 0.0, 1.0);
    vec3 refraction = mix(texture(refractionMap, refractionCoord).rgb * refrShadeColor.rgb, refrFogColor.rgb, depth);

    vec3 colour = mix(refraction, reflection, clamp(fresnel, 0.0, 1.0));

    vec3 halfway = normalize(toEye + vec3(0.0, 0.0, 1.0));
    float glint = pow(max(dot(normal, halfway), 0.0), specularPower) * specularLevel;
    colour += glint * texture(specularMap, screen).rgb;

    float distance = length(eyePosition - worldPosition);
    float fog = clamp(exp(-fogDensity2 * distance * distance), 0.0, 1.0);
    fragColour = vec4(mix(fogColor.rgb, colour, fog), 1.0);
}
