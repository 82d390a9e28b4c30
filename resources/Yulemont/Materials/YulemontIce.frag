#version 330

// Ice: its own texture under the mirror picture, which is read where the
// fragment lies on the screen, shifted by a small ripple; the mirror shows
// more at grazing angles.
uniform sampler2D diffuseMap;
uniform sampler2D reflectionMap;
uniform vec4 Fresnel;
uniform vec4 PixelBumpReflectIntensity;
uniform vec4 ReflectionColor;
uniform vec4 bumpTile;

in vec2 texCoord;
in vec4 clipPosition;
in vec3 toEye;
in vec3 worldNormal;

out vec4 fragColour;

void main()
{
    vec2 tiled = texCoord * bumpTile.x;
    vec2 ripple = vec2(sin(tiled.y * 23.0), cos(tiled.x * 19.0)) * 0.004 * PixelBumpReflectIntensity.x;
    vec2 screen = clipPosition.xy / clipPosition.w * 0.5 + 0.5;
    vec3 mirror = texture(reflectionMap, screen + ripple).rgb * ReflectionColor.rgb;
    vec3 ice = texture(diffuseMap, tiled).rgb;
    float facing = abs(normalize(toEye).z);
    float share = clamp(Fresnel.x + (1.0 - Fresnel.x) * pow(1.0 - facing, 5.0), 0.0, 1.0);
    fragColour = vec4(mix(ice, mirror, share), 1.0);
}
