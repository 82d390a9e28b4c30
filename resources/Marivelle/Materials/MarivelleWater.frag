#version 330

// The surface from below, bump-mapped: the sky shows through the window
// overhead, the rest reflects the deep water; the three bump layers ripple
// both and add glints of the sun. The deep takes the fog colour times twice
// the "Environment" picture, the glints twice the red of the "Specular"
// picture: mid grey leaves both as they are.
uniform sampler2D bumpMap;
uniform sampler2D diffuseMap;
uniform sampler2D environmentMap;
uniform sampler2D specularMap;
uniform vec4 fogColor;
uniform vec4 custom_ambient;
uniform float bumpLevel;
uniform float specularLevel;
uniform float refractionFactor;

in vec2 bumpCoord1;
in vec2 bumpCoord2;
in vec2 bumpCoord3;
in vec3 toEye;
in float fogShare;

out vec4 fragColour;

void main()
{
    vec3 bump = texture(bumpMap, bumpCoord1).xyz + texture(bumpMap, bumpCoord2).xyz +
                texture(bumpMap, bumpCoord3).xyz - vec3(1.5);
    vec3 surfaceNormal = normalize(vec3(bump.xy * bumpLevel, -1.0));
    vec3 view = normalize(toEye);
    // Looking up steeply, through the window of the sky; flat, the deep's reflection.
    float steep = clamp(dot(view, surfaceNormal), 0.0, 1.0);
    vec2 skew = bump.xy * refractionFactor;
    vec3 sky = texture(diffuseMap, bumpCoord1 * 0.25 + skew).rgb;
    vec3 deep = fogColor.rgb * 2.0 * texture(environmentMap, bumpCoord2 * 0.25 + skew).rgb;
    vec3 colour = mix(deep, sky, smoothstep(0.35, 0.85, steep));
    float glint = pow(max(dot(reflect(view, surfaceNormal), vec3(0.0, 0.0, 1.0)), 0.0), 24.0) * 2.0 *
                  texture(specularMap, bumpCoord3).r;
    colour += vec3(specularLevel * glint);
    colour = colour * (vec3(1.0) + custom_ambient.rgb);
    fragColour = vec4(mix(colour, fogColor.rgb, fogShare), 1.0);
}
