#version 330

// Lamp sprites: every vertex carries its lamp's place and is pushed out to
// one corner of a camera-facing square whose side grows with the distance
// (particle size + distance size factor x distance) and, with fading on,
// shrinks or dims between the fade start and end (mode 1: linear; mode 2:
// exponential with the density). The depth bias draws the sprite nearer.
// With BLINK_NOISE each lamp's brightness wanders by its own noise; with
// LAMP_COLOURS each lamp takes one of four bulb colours by its place, as a
// string of coloured bulbs does.
uniform mat4 viewMatrix;
uniform mat4 projMatrix;
uniform vec3 cameraPosition;
uniform vec2 ParticleParams; // size, distance size factor
uniform float DepthBias;
uniform vec4 FadeParameters; // mode, start, end, density
#ifdef BLINK_NOISE
uniform vec4 NoiseParams;    // amplitude, shift, frequency, scale
uniform float time;
#endif

in vec4 vertex;
in vec3 normal;
in vec2 uv0;

out vec2 spriteCoord;
out float fade;
out float blink;
#ifdef LAMP_COLOURS
out vec3 tint;
#endif

void main()
{
    vec3 lamp = vertex.xyz;
    float distance = length(lamp - cameraPosition);
    float mode = FadeParameters.x;
    fade = 1.0;
    if (mode > 0.5 && mode < 1.5)
        fade = clamp((FadeParameters.z - distance) / max(FadeParameters.z - FadeParameters.y, 0.001), 0.0, 1.0);
    else if (mode >= 1.5)
        fade = exp(-FadeParameters.w * max(distance - FadeParameters.y, 0.0));

    float size = ParticleParams.x + ParticleParams.y * distance;
    vec4 eye = viewMatrix * vec4(lamp, 1.0);
    eye.xyz += normalize(-eye.xyz) * DepthBias;
    eye.xy += (uv0 - 0.5) * size;
    gl_Position = projMatrix * eye;

    blink = 1.0;
#ifdef BLINK_NOISE
    float phase = dot(lamp, vec3(NoiseParams.w, 1.7 * NoiseParams.w, 2.3 * NoiseParams.w));
    float wave = sin(time * NoiseParams.z + phase) * sin(0.37 * time * NoiseParams.z + 3.0 * phase);
    blink = clamp(NoiseParams.y + NoiseParams.x * wave, 0.0, 1.0);
#endif
#ifdef LAMP_COLOURS
    float pick = mod(floor(dot(lamp, vec3(3.1, 5.7, 7.3))), 4.0);
    tint = pick < 0.5   ? vec3(1.0, 0.22, 0.18)
           : pick < 1.5 ? vec3(0.3, 1.0, 0.35)
           : pick < 2.5 ? vec3(1.0, 0.78, 0.3)
                        : vec3(0.35, 0.5, 1.0);
#endif
    spriteCoord = uv0;
}
