#version 330

uniform sampler2D environmentMap;
uniform sampler2D specularMap;
uniform sampler2D floorMap;

in vec2 slope;
in vec2 screenCoord;
in vec2 belowCoord;

out vec4 fragColour;

void main()
{
    // What lies under the water (the floor, the stones, the koi), bent by
    // the slopes, tinted by the water's green: clear water keeps the koi's
    // reds and golds.
    vec3 floorSeen = texture(floorMap, belowCoord + slope * 0.01).rgb;
    vec3 deep = vec3(0.05, 0.2, 0.19);
    vec3 below = mix(floorSeen * vec3(0.82, 0.95, 0.9), deep, 0.18);
    // The surface's tilt: the sideways part of its unit normal, which stays
    // below 1 however steep a ripple is. A ripple moves the sky and the glint
    // it mirrors a little way, as a tilted mirror does.
    vec2 tilt = slope / sqrt(1.0 + dot(slope, slope));
    vec3 sky = texture(environmentMap, screenCoord * 0.5 + 0.5 + tilt * 0.15).rgb;
    vec3 spark = texture(specularMap, screenCoord * 0.5 + 0.5 + tilt * 0.3).rgb;
    // Still water mirrors little; ripples catch a little more of the sky, and
    // the glint only where they turn it toward the eye.
    float catchLight = clamp(length(tilt) * 1.5, 0.0, 1.0);
    vec3 colour = mix(below, sky, 0.1 + 0.1 * catchLight) + spark * catchLight * 0.25;
    fragColour = vec4(colour, 1.0);
}
