#version 330

// The simple lake: its colour under the sky mirrored by the ripples' normal,
// by Fresnel (fresnelPower) and within the environment picture's z-up
// panorama (INVERT_CUBEMAP_AXES=1 reads it as a y-up one).

uniform sampler2D bumpMap;
uniform sampler2D environmentMap;
uniform vec4 waterColour;
uniform float fresnelPower;

in vec4 rippleCoords;
in vec3 toEye;

out vec4 fragColour;

const float kPi = 3.14159265;

void main()
{
    vec3 ripple = texture(bumpMap, rippleCoords.xy).rgb + texture(bumpMap, rippleCoords.zw).rgb - 1.0;
    vec3 normal = normalize(vec3(ripple.xy * 2.0, 1.0));
    vec3 eye = normalize(toEye);
    vec3 mirrored = reflect(-eye, normal);
#if INVERT_CUBEMAP_AXES
    mirrored = mirrored.xzy;
#endif
    vec2 panorama = vec2(atan(mirrored.y, mirrored.x) / (2.0 * kPi) + 0.5, acos(clamp(mirrored.z, -1.0, 1.0)) / kPi);
    float fresnel = pow(1.0 - clamp(dot(eye, normal), 0.0, 1.0), fresnelPower);
    fragColour = vec4(mix(waterColour.rgb, texture(environmentMap, panorama).rgb, clamp(0.25 + fresnel, 0.0, 1.0)), 1.0);
}
