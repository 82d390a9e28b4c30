#version 330

uniform sampler2D diffuseMap;
uniform sampler2D bumpMap;
uniform sampler2D environmentMap;
uniform sampler2D specularMap;
uniform float bumpLevel;
uniform float fresnelPower;

in vec2 rippleCoord[3];
in vec4 screenPosition;
in vec3 worldNormal;
in vec3 toEye;

out vec4 fragColour;

void main()
{
    vec2 ripple = vec2(0.0);
    for (int i = 0; i < 3; ++i)
        ripple += texture(bumpMap, rippleCoord[i]).xy * 2.0 - 1.0;
    ripple *= bumpLevel / 3.0;
    vec2 screen = screenPosition.xy / screenPosition.w * vec2(0.5, -0.5) + 0.5;
    vec3 seen = texture(diffuseMap, screen + ripple * 0.05).rgb;
    vec3 n = normalize(worldNormal + vec3(ripple, 0.0));
    float fresnel = pow(1.0 - max(dot(n, normalize(toEye)), 0.0), fresnelPower);
    vec3 sky = texture(environmentMap, n.xy * 0.5 + 0.5).rgb;
    vec3 glint = texture(specularMap, ripple * 2.0 + 0.5).rgb;
    // The falling water is whiter than the pond: it is full of air.
    vec3 water = mix(seen, vec3(0.85, 0.92, 0.95), 0.35);
    fragColour = vec4(mix(water, sky, clamp(fresnel, 0.0, 1.0)) + glint * 0.5, 1.0);
}
