#version 330

// The fountain's basin water: what lies beneath (the pond's refraction
// picture, bent by normalStrength.y) under the mirrored summer sky (its
// ripples bent by normalStrength.x), the mirror growing toward grazing
// angles by fresnelPower.

uniform sampler2D bumpMap;
uniform sampler2D projectionMap;
uniform float fresnelPower;
uniform vec2 normalStrength;

in vec2 bumpCoord1;
in vec2 bumpCoord2;
in vec2 bumpCoord3;
in vec4 projectedPosition;
in vec3 toEye;

out vec4 fragColour;

void main()
{
    vec3 bump = texture(bumpMap, bumpCoord1).xyz + texture(bumpMap, bumpCoord2).xyz + texture(bumpMap, bumpCoord3).xyz;
    vec2 ripple = bump.xy / 3.0 - 0.5;
    vec2 screen = projectedPosition.xy / projectedPosition.w * 0.5 + 0.5;
    vec3 beneath = texture(projectionMap, screen + ripple * normalStrength.y).rgb;
    vec3 eye = normalize(toEye);
    float facing = clamp(eye.z + ripple.x * normalStrength.x, 0.0, 1.0);
    float mirror = pow(1.0 - facing, max(fresnelPower, 0.01));
    vec3 sky = mix(vec3(0.82, 0.88, 0.95), vec3(0.3, 0.5, 0.9), clamp(facing + ripple.y * normalStrength.x, 0.0, 1.0));
    fragColour = vec4(mix(beneath * vec3(0.8, 0.92, 0.95), sky, mirror), 1.0);
}
