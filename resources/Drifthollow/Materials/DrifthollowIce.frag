#version 330

// The rink: its own texture under the mirror picture, read where the
// fragment lies on the screen (scaled by projectionScale), shifted by a
// ripple that fades with distance (bumpAttenuation min, max) and grows
// with bumpIntensity, tinted by reflectionColor.
uniform sampler2D diffuseMap;
uniform sampler2D reflectionMap;
uniform vec4 projectionScale;
uniform vec4 reflectionColor;
uniform float bumpIntensity;

in vec2 texCoord;
in vec4 clipPosition;
in float attenuation;
in vec2 tiled;

out vec4 fragColour;

void main()
{
    vec2 ripple = vec2(sin(tiled.y * 23.0), cos(tiled.x * 19.0)) * 0.004 * bumpIntensity * attenuation;
    vec2 screen = clipPosition.xy / clipPosition.w * 0.5 + 0.5;
    screen = (screen - 0.5) * projectionScale.w + 0.5;
    vec3 mirror = texture(reflectionMap, screen + ripple).rgb * reflectionColor.rgb;
    vec3 ice = texture(diffuseMap, tiled).rgb;
    fragColour = vec4(mix(ice, mirror, 0.55), 1.0);
}
