#version 330
#include "OrbellineMapLean.glsl"

// The globe's objects under its lighting modes.
//   LIT         the sun's side in the day colour, the far side in the night
//               ambient, with a terminator of tunable offset and clarity;
//   SCATTERING  the ground seen through the atmosphere (with LIT);
//   LIGHT       a second texture (city lights, the night map) shown on the
//               night side beyond the night-light border;
//   MASK        the relief's alpha mask;
//   BUMP        the relief's normal map: slopes toward the sun brighter, slopes
//               away from it darker (without LIT, lit from up the map);
//   ALPHA       the texture's alpha, times the material's;
//   ALPHAMAP    the alpha map's too (with ALPHA), on the coordinates the
//               vertex program chose for it;
//   RING        fog towards the horizon's ring of scattering colours;
//   WATER       three moving bump layers shading the water, with a specular highlight;
//   VIEWFADE    the fade the vertex program gave, times the zoom's "baseAlpha".

uniform sampler2D diffuseMap;
#ifdef LIGHT
uniform sampler2D lightMap;
uniform float nightBorderlineAngleStart;
uniform float nightBorderlineAngleWidth;
uniform float nightBorderlinePower;
#endif
#ifdef MASK
uniform sampler2D maskMap;
#endif
#ifdef ALPHAMAP
uniform sampler2D alphaMap;
in vec2 alphaCoord;
#endif
#ifdef BUMP
uniform sampler2D normalMap;
#endif
#ifdef WATER
uniform sampler2D bumpMap1;
uniform sampler2D bumpMap2;
uniform sampler2D bumpMap3;
uniform float diffuseLevel;
uniform float specularLevel;
uniform float specularPower;
uniform float bumpStrength;
uniform vec4 ambient;
#endif
#ifdef LIT
uniform vec3 v3LightCol;
uniform vec4 v4AmbientColor;
uniform vec4 v4DayAmbientColor;
uniform vec4 v4FogNightAmbientColor;
uniform vec3 v3AngleContortionColor;
uniform float fTerminatorOffset;
uniform float fTerminatorClarity;
#endif
uniform float alpha;
#ifdef VIEWFADE
uniform float baseAlpha;
#endif

in vec2 diffuseCoord;
in vec3 worldNormal;
in vec3 sunDirection;
in vec3 toCamera;
in float fogAmount;
in vec3 fogColour;
in vec3 inScatter;
in vec3 extinction;
in vec3 ringColour;
in vec2 bumpCoord1;
in vec2 bumpCoord2;
in vec2 bumpCoord3;
in vec3 highlightDirection;
in float fadeAlpha;

out vec4 fragColour;

void main()
{
    vec4 texel = texture(diffuseMap, diffuseCoord);
    vec3 n = normalize(worldNormal);
#ifdef WATER
    // The ripple maps are normal maps of the surface: red and green lean the
    // normal along the map's u and v.
    vec2 relief = texture(bumpMap1, bumpCoord1).xy + texture(bumpMap2, bumpCoord2).xy +
                  texture(bumpMap3, bumpCoord3).xy - 1.5;
    n = LeanAlongMap(n, toCamera, diffuseCoord, relief * 0.3 * bumpStrength);
    // The ripples shade the water as well as its glint: the sides of the
    // waves turned up the map lighter, those turned down it darker.
    texel.rgb = texel.rgb * diffuseLevel * (1.0 + (relief.x + relief.y) * 0.5 * bumpStrength) + ambient.rgb * 0.1;
#endif
    float facing = dot(n, normalize(sunDirection));
#ifdef BUMP
    // The map's normals in their tangent space, red along u and green along v.
    vec3 reliefNormal = texture(normalMap, diffuseCoord).xyz * 2.0 - 1.0;
    vec3 slope = LeanAlongMap(n, toCamera, diffuseCoord, reliefNormal.xy / max(reliefNormal.z, 0.2));
#endif
    vec3 colour = texel.rgb;
    vec3 fog = fogColour;
#ifdef LIT
    float day = clamp(0.5 + (facing + fTerminatorOffset) * fTerminatorClarity * 2.0, 0.0, 1.0);
    colour = texel.rgb * mix(v4AmbientColor.rgb * 0.3, v4DayAmbientColor.rgb, day);
#ifdef BUMP
    colour *= clamp(1.0 + 1.2 * (dot(slope, normalize(sunDirection)) - facing), 0.5, 1.5);
#endif
    // The rim facing the sun brightens a little, as the thin air there does.
    float rim = 1.0 - clamp(dot(n, normalize(toCamera)), 0.0, 1.0);
    colour += texel.rgb * v3AngleContortionColor.z * rim * rim * day * 0.5;
    fog = mix(v4FogNightAmbientColor.rgb, fogColour, day);
#ifdef SCATTERING
    colour = colour * extinction + inScatter * v3LightCol * 0.1;
#endif
#elif defined(BUMP)
    // As the simple surfaces' relief print: slopes facing up the map catch a little more light.
    colour *= clamp(1.0 + 0.3 * reliefNormal.y, 0.0, 2.0);
#endif
#ifdef LIGHT
    float beyond = clamp((-facing - nightBorderlineAngleStart) / max(nightBorderlineAngleWidth, 1e-3), 0.0, 1.0);
    colour += texture(lightMap, diffuseCoord).rgb * pow(beyond, max(nightBorderlinePower, 1e-3));
#endif
#ifdef MASK
    texel.a *= texture(maskMap, diffuseCoord).a;
#endif
#ifdef ALPHAMAP
    // A mask in its grey or in its alpha: both multiply.
    vec4 mask = texture(alphaMap, alphaCoord);
    texel.a *= mask.r * mask.a;
#endif
#ifdef WATER
    float highlight = pow(max(dot(reflect(-normalize(highlightDirection), n), normalize(toCamera)), 0.0),
                          max(specularPower, 1.0));
#ifdef LIT
    // No sun glints off the night side.
    highlight *= day;
#endif
    colour += vec3(highlight * specularLevel);
#endif
#ifdef RING
    fog = ringColour;
#endif
    colour = mix(colour, fog, fogAmount);
#ifdef ALPHA
    fragColour = vec4(colour, texel.a * alpha);
#else
    fragColour = vec4(colour, alpha);
#endif
#ifdef VIEWFADE
    fragColour.a *= fadeAlpha * baseAlpha;
#endif
}
