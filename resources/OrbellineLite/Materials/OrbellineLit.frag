#version 330

// The globe's objects under its lighting modes.
//   LIT         the sun's side in the day colour, the far side in the night
//               ambient, with a terminator of tunable offset and clarity;
//   SCATTERING  the ground seen through the atmosphere (with LIT);
//   LIGHT       a second texture (city lights, the night map) shown on the
//               night side beyond the night-light border;
//   MASK        the relief's alpha mask;
//   ALPHA       the texture's alpha, times the material's;
//   ALPHAMAP    the alpha map's too (with ALPHA), on the coordinates the
//               vertex program chose for it;
//   RING        fog towards the horizon's ring of scattering colours;
//   WATER       three moving bump layers with a specular highlight;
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
    // normal along the map's u and v. Their directions on the globe come from
    // how the point and the map coordinates change across the screen, so the
    // ripples tilt the normal along the sea and never bend it off to one side
    // of the world.
    vec2 relief = texture(bumpMap1, bumpCoord1).xy + texture(bumpMap2, bumpCoord2).xy +
                  texture(bumpMap3, bumpCoord3).xy - 1.5;
    vec3 acrossY = cross(dFdy(toCamera), n);
    vec3 acrossX = cross(n, dFdx(toCamera));
    vec2 uvX = dFdx(diffuseCoord);
    vec2 uvY = dFdy(diffuseCoord);
    vec3 alongU = -(acrossY * uvX.x + acrossX * uvY.x);
    vec3 alongV = -(acrossY * uvX.y + acrossX * uvY.y);
    float frame = inversesqrt(max(max(dot(alongU, alongU), dot(alongV, alongV)), 1e-30));
    n = normalize(n + (alongU * relief.x + alongV * relief.y) * frame * 0.3 * bumpStrength);
    texel.rgb = texel.rgb * diffuseLevel + ambient.rgb * 0.1;
#endif
    float facing = dot(n, normalize(sunDirection));
    vec3 colour = texel.rgb;
    vec3 fog = fogColour;
#ifdef LIT
    float day = clamp(0.5 + (facing + fTerminatorOffset) * fTerminatorClarity * 2.0, 0.0, 1.0);
    colour = texel.rgb * mix(v4AmbientColor.rgb * 0.3, v4DayAmbientColor.rgb, day);
    // The rim facing the sun brightens a little, as the thin air there does.
    float rim = 1.0 - clamp(dot(n, normalize(toCamera)), 0.0, 1.0);
    colour += texel.rgb * v3AngleContortionColor.z * rim * rim * day * 0.5;
    fog = mix(v4FogNightAmbientColor.rgb, fogColour, day);
#ifdef SCATTERING
    colour = colour * extinction + inScatter * v3LightCol * 0.1;
#endif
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
