#version 330

uniform sampler2D dayMap;
uniform vec3 sunDirection;
uniform float nightLevel;

in vec3 surfaceNormal;
in vec2 mapPosition;

out vec4 fragColour;

void main()
{
    // The terminator is a soft band rather than a hard edge: twilight.
    float daylight = smoothstep(-0.1, 0.2, dot(normalize(surfaceNormal), normalize(sunDirection)));
    vec3 day = texture(dayMap, mapPosition).rgb;
    fragColour = vec4(day * mix(nightLevel, 1.0, daylight), 1.0);
}
