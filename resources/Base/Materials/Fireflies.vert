#version 330

// Fireflies: every vertex carries its firefly's resting place; the firefly
// drifts around it on slow waves (speed, two wave scales, strength 1) and its
// glow pulses (strength 2), and the vertex is pushed out to one corner of a
// camera-facing quad (texture coordinate 1: the turned corner offset times
// the size factor, scaled by the mean size).
uniform mat4 viewMatrix;
uniform mat4 projMatrix;
uniform vec4 FireflyParams; // mean size, speed, scale 1, scale 2
uniform vec4 Strength;      // drift, pulse
uniform vec4 Color;
uniform float Time;

in vec4 vertex;
in vec2 uv0;
in vec2 uv1;

out vec2 glowCoord;
out vec4 glowColour;

void main()
{
    vec3 home = vertex.xyz;
    float phase = dot(home, vec3(FireflyParams.w, 1.3 * FireflyParams.w, 0.7 * FireflyParams.w)) * 1000.0;
    float t = Time * FireflyParams.y * FireflyParams.z;
    vec3 drift = vec3(sin(t + phase), cos(1.3 * t + phase), sin(0.7 * t + 2.0 * phase)) * Strength.x * 0.1;
    vec4 eye = viewMatrix * vec4(home + drift, 1.0);
    eye.xy += uv1 * FireflyParams.x;
    gl_Position = projMatrix * eye;

    float pulse = 0.5 + 0.5 * sin(Time * Strength.y * 0.01 + phase);
    glowColour = vec4(Color.rgb, Color.a * pulse);
    glowCoord = uv0;
}
